#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/big_data_records.h"

namespace VOQ::testing {

// The columns of a row or the rows of a batch.
inline std::vector<std::string> Split(const std::string& text, std::string_view separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos;
       start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}
inline std::vector<std::string> Columns(const std::string& row) {
  return Split(row, BigDataRow::kColumnSeparator);
}

}  // namespace VOQ::testing
