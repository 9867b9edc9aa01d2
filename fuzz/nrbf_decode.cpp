// libFuzzer target for save-file loading: every input is decoded as a graph and offered as each of
// the six records. Anything that decodes must also write back and read back the same, so a
// decoder that accepts what the encoder cannot reproduce is a crash here too.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/nrbf/Decoder.h"
#include "engine/data/nrbf/Encoder.h"
#include "hingebrawl-save/SaveRecordJson.h"
#include "progression/SaveRecords.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hb;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // decodeRecord(bytes, kind) is decode() followed by fromValue(graph, kind); the graph is
  // decoded once here and offered to all six.
  nrbf::Result<nrbf::Value> graph = nrbf::decode(bytes);
  if (!graph) {
    check(!graph.error().empty());
    return 0;
  }
  nrbf::Result<std::string> again = nrbf::encode(*graph);
  check(again.ok());
  nrbf::Result<nrbf::Value> back = nrbf::decode(*again);
  check(back.ok() && *back == *graph);

  int loaded = 0;
  for (int k = 0; k < 6; ++k) {
    auto kind = saves::RecordKind(k);
    nrbf::Result<saves::AnyRecord> record = saves::fromValue(*graph, kind);
    if (!record) {
      check(!record.error().empty());
      continue;
    }
    ++loaded;
    check(saves::kindOf(*record) == kind);
    std::string json = saves::toJson(*record);
    saves::WriteOptions options;
    options.library = *graph->as<nrbf::ClassObject>()->library;
    nrbf::Result<std::string> written = saves::encodeRecord(*record, options);
    check(written.ok());
    nrbf::Result<saves::AnyRecord> reread = saves::decodeRecord(*written, kind);
    check(reread.ok() && saves::toJson(*reread) == json);
    nrbf::Result<saves::RecordCase> fromJson = saves::caseFromJson(json);
    check(fromJson.ok() && saves::toJson(fromJson->record) == json);
  }
  check(loaded <= 1);
  check(saves::fromValue(*graph).ok() == (loaded == 1));
  return 0;
}
