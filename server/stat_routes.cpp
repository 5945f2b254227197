#include "server/stat_routes.h"

#include <string_view>
#include <vector>

#include "sdk/analytics/big_data_manager.h"
#include "sdk/analytics/big_data_records.h"
#include "server/call_members.h"
#include "server/wire_format.h"

namespace backend {
namespace {

using VOQ::BigDataRow;

// The column of the table's rows that names each row, or none for a table of another layout.
std::optional<size_t> RequestIdColumn(std::string_view tableName) {
  if (tableName == VOQ::BigDataManager::kEventTable) return VOQ::BigDataEventInfo::kRequestIdColumn;
  if (tableName == VOQ::BigDataManager::kUserTable) return VOQ::BigDataUserInfo::kRequestIdColumn;
  return std::nullopt;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + separator.size());
  }
}

// The batch's rows, each with its request id when the row has one.
std::vector<EventRow> RowsOf(std::string_view tableName, std::string_view logContent) {
  const std::optional<size_t> idColumn = RequestIdColumn(tableName);
  std::vector<EventRow> rows;
  for (std::string_view text : Split(logContent, BigDataRow::kRowSeparator)) {
    EventRow row{std::nullopt, std::string(text)};
    if (idColumn) {
      const std::vector<std::string_view> columns = Split(text, BigDataRow::kColumnSeparator);
      if (*idColumn < columns.size() && !columns[*idColumn].empty() &&
          columns[*idColumn] != BigDataRow::kEmptyText)
        row.requestId = std::string(columns[*idColumn]);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

Answer StoreBatch(const ServiceContext& context, const Call& call) {
  const std::string tableName = TextMember(call.members, "tableName");
  const std::string logContent = TextMember(call.members, "logContent");
  const std::optional<long long> versionCode = IntegerMember(call.members, "versioncode");
  if (tableName.empty() || logContent.empty() || !versionCode)
    return Answer::Error(wire::kBadParameters, "batch needs tableName, versioncode, logContent");
  // Rows already held (a batch sent again after its answer was lost) count as stored.
  if (!context.store.AddEventRows(context.Caller(call), tableName, *versionCode,
                                  RowsOf(tableName, logContent), context.Now()))
    return Answer::Error(wire::kServerError, "storage failed");
  return Answer::Ok();
}

}  // namespace

void AddStatRoutes(RouteTable& routes, const ServiceContext& context) {
  routes.AddPost("stat", BindRoute(context, StoreBatch));
}

}  // namespace backend
