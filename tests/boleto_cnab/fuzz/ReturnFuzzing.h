#pragma once

// Hands one input to every return reader: the whole road of a return file (decoding, layout
// and bank detection, the bank's reader, the collection report) and each reader straight.
// A reader may refuse the input only with SlipError; anything else escapes.

#include <QByteArray>

void FeedReturnReaders(const QByteArray& bytes);
