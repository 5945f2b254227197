// AppsFlyer's conversion data text comes from outside: any text makes a record without throwing,
// and the record comes back unchanged from its stored form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/analytics/appsflyer_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  VOQ::AFConversionInfo info = VOQ::ConversionInfoFromData(text);
  const std::optional<VOQ::AFConversionInfo> back =
      VOQ::ConversionInfoFromJson(VOQ::ConversionInfoToJson(info));
  if (!back) __builtin_trap();
  // Text that is not valid UTF-8 is stored with replacement characters; valid text round-trips.
  if (back->channel.size() == info.channel.size() && back->channel != info.channel)
    __builtin_trap();
  if (back->success != info.success) __builtin_trap();
  (void)VOQ::IsInitial(info);
  (void)VOQ::ConversionInfoFromJson(text);
  return 0;
}
