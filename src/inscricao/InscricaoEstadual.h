#pragma once

#include <string_view>

namespace inscricao {

// True when `ie` is a well-formed registration of state `uf` under the state's published
// check-digit rule. `ie` may carry the usual punctuation (". - / " and blanks); `uf` is the
// two-letter state code in either case.
bool isValid(std::string_view ie, std::string_view uf);

}  // namespace inscricao
