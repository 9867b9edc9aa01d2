/*
 * Sends each message through write, which under one lock prints it if echo is on and copies it
 * into each live capture. Captures form a linked list through outer_, newest first, with g_capture
 * as its head.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace hb {

namespace {
Log::Capture* g_capture = nullptr;
bool g_echo = true;
// A window run loads its scene on one thread while its window opens on another: both log.
std::mutex g_writing;
}  // namespace

void Log::info(std::string_view text) {
  write(Level::Info, text);
}
void Log::error(std::string_view text) {
  write(Level::Error, text);
}
void Log::setEcho(bool echo) {
  g_echo = echo;
}

void Log::write(Level level, std::string_view text) {
  std::lock_guard<std::mutex> hold(g_writing);
  if (g_echo) {
    // The precision bounds the print, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "[error] " : "[info] ",
                 static_cast<int>(text.size()), text.data());
  }
  for (Capture* c = g_capture; c; c = c->outer_) c->lines_.push_back({level, std::string(text)});
}

Log::Capture::Capture() : outer_(g_capture) {
  g_capture = this;
}
Log::Capture::~Capture() {
  // Captures must end in the reverse order of their creation, as scoped locals do.
  g_capture = outer_;
}

bool Log::Capture::contains(std::string_view text) const {
  return count(text) > 0;
}

int Log::Capture::count(std::string_view text) const {
  // Counts matching lines, not occurrences within a line.
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

int Log::Capture::errors() const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.level == Level::Error) ++n;
  return n;
}

}  // namespace hb
