#include "PlatformTexts.h"

PlatformTexts& platformTexts() {
  static PlatformTexts texts;
  return texts;
}
