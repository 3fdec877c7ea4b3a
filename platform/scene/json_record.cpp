/*
 * Parses strictly, hands the reader plain Json, whose objects drop the file's key order, and then
 * runs queued checks.
 */
#include "platform/scene/json_record.h"

namespace platform {

void ReadJsonFile(std::string_view text, const std::string& fileName,
                  const std::function<void(const Json& document, LoadContext& context)>& read) {
  const Json document(ParseJsonDocument(text, fileName));
  DataLoadContext context(fileName);
  read(document, context);
  context.RunFixups();
}

}  // namespace platform
