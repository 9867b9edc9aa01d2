/*
 * Runs the app inside the test process with both output streams captured as strings, then picks
 * single name=value words out of the captured summary. A command line that fails to parse never
 * reaches App::run; its message becomes err.
 */
#include "support/program_run.h"

#include <sstream>

#include "app/App.h"
#include "app/CommandLine.h"

namespace hb::support {

std::string ProgramRun::key(const std::string& name) const {
  // The added space lets the first word match and keeps hp= from matching inside maxhp=. It also
  // shifts indexes by one, so at is the key's own index in out: for "hp=3", at is 0 and the value
  // starts at 3.
  size_t at = (" " + out).find(" " + name + "=");
  if (at == std::string::npos) return "";
  size_t start = at + name.size() + 1;
  return out.substr(start, out.find_first_of(" \n", start) - start);
}

std::string ProgramRun::summaryWithout(const std::string& name) const {
  std::istringstream words(out);
  std::string w, s;
  while (words >> w)
    if (w.rfind(name + "=", 0) != 0) s += (s.empty() ? "" : " ") + w;
  return s;
}

ProgramRun runProgram(const std::vector<std::string>& args) {
  ProgramRun r;
  ParseResult parsed = CommandLine::parse(args);
  if (parsed.exitCode != 0) {
    r.code = parsed.exitCode;
    r.err = parsed.message;
    return r;
  }
  std::ostringstream o, e;
  r.code = App::run(parsed.options, o, e);
  r.out = o.str();
  r.err = e.str();
  return r;
}

}  // namespace hb::support
