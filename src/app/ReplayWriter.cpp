/*
 * Builds a replay as lines of text and flushes each piece as it is completed. open() writes the
 * head, frame() adds one block per frame, end() adds the last line and close() shuts the file.
 * They all write through put(), which clears ok_ on a failure; nothing sets it again, so close()
 * also reports earlier failures.
 */
#include "app/ReplayWriter.h"

#include <cerrno>
#include <cstring>

#include "app/Replay.h"
#include "app/StateHash.h"
#include "engine/input/InputEventText.h"

namespace hb {

std::unique_ptr<ReplayWriter> ReplayWriter::open(const std::string& path,
                                                 const std::vector<std::string>& options,
                                                 const std::map<std::string, std::string>& saves,
                                                 std::string* error) {
  std::unique_ptr<ReplayWriter> w(new ReplayWriter());
  w->path_ = path;
  w->file_ = std::fopen(path.c_str(), "wb");
  if (!w->file_) {
    if (error) *error = "cannot write the replay " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  std::string head = std::string(Replay::kHeader) + "\n";
  for (const auto& o : options) head += "option " + o + "\n";
  static const char* kDigits = "0123456789abcdef";
  for (const auto& [name, bytes] : saves) {
    head += "save " + name + " ";
    for (unsigned char c : bytes) {
      // Each byte becomes two digits, high half first: 0x4a gives '4', then 'a'. The loop variable
      // is unsigned because a negative char would index outside the table.
      head += kDigits[c >> 4];
      head += kDigits[c & 15];
    }
    head += "\n";
  }
  w->put(head);
  if (!w->ok_) {
    if (error) *error = "cannot write the replay " + path;
    return nullptr;
  }
  return w;
}

ReplayWriter::~ReplayWriter() {
  close();
}

void ReplayWriter::put(const std::string& text) {
  if (!file_) return;
  // fwrite may leave the text in the process's own buffer, which a crash would lose; fflush hands
  // it to the system.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
    ok_ = false;
}

void ReplayWriter::frame(const FrameInput& in, Vec2 screen) {
  ++frames_;
  std::string s = "frame " + std::to_string(frames_) + " " + InputEventText::number(in.dt) + "\n";
  // screen_ starts empty, so the first frame states its size even if it is zero.
  if (!screen_ || screen_->x != screen.x || screen_->y != screen.y) {
    s += "screen " + InputEventText::number(screen.x) + " " + InputEventText::number(screen.y) +
         "\n";
    screen_ = screen;
  }
  for (const InputEvent& e : in.events) s += "event " + InputEventText::write(e) + "\n";
  put(s);
}

void ReplayWriter::end(uint64_t hash) {
  put("end " + std::to_string(frames_) + " " + StateHash::text(hash) + "\n");
}

bool ReplayWriter::close() {
  if (file_ && std::fclose(file_) != 0) ok_ = false;
  // Makes a second close(), such as the destructor's, skip fclose.
  file_ = nullptr;
  return ok_;
}

}  // namespace hb
