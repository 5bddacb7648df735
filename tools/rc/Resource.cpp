/*
 * Renders an identifier for messages: names quoted in UTF-8, numbers in decimal.
 */
#include "tools/rc/Resource.h"

#include "platform/base/TextEncoding.h"

namespace rc {

std::string ResourceId::Describe() const {
    return named ? "\"" + platform::WideToUtf8(name) + "\"" : std::to_string(number);
}

} // namespace rc
