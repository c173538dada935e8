/*
 * Keeps log lines in one process-wide queue, guarded by a mutex, until a caller collects them.
 * Formatted text goes from print to write, which drops the oldest line when the queue is full and
 * counts the loss. Both take and clear empty the queue and zero that count under the same lock, so
 * a reader who wants the count asks for it before taking the lines.
 */
#include "platform/engine/base/SystemLog.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {

namespace {

struct Store {
    std::mutex mutex;
    std::deque<SystemLog::Entry> entries;
    size_t dropped = 0;
};

Store& store() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static Store s;
    return s;
}

char priorityLetter(int priority) {
    static const char LETTERS[] = "??VDIWEF";
    return priority >= 0 && priority < 8 ? LETTERS[priority] : '?';
}

}  // namespace

std::string SystemLog::Entry::toString() const {
    std::string out;
    out += priorityLetter(priority);
    out += '/';
    out += tag;
    out += ": ";
    // Bytes are read unsigned: as negative chars, those from 0x80 up would pass the c < 0x20 test
    // and UTF-8 text would be escaped.
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void SystemLog::write(int priority, const std::string& tag, const std::string& text) {
    Store& s = store();
    Entry entry{priority, tag, text};
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.entries.size() >= CAPACITY) {
        s.entries.pop_front();
        ++s.dropped;
    }
    s.entries.push_back(std::move(entry));
}

int SystemLog::print(int priority, const char* tag, const char* format, ...) {
    if (!format) return -1;
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real
    // formatting.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        // One extra byte for the terminator vsnprintf writes, cut off again below.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    if (length < 0) return -1;
    write(priority, tag ? tag : "", text);
    return length;
}

std::vector<SystemLog::Entry> SystemLog::take() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<Entry> out(std::make_move_iterator(s.entries.begin()),
                           std::make_move_iterator(s.entries.end()));
    s.entries.clear();
    s.dropped = 0;
    return out;
}

size_t SystemLog::dropped() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.dropped;
}

void SystemLog::clear() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.clear();
    s.dropped = 0;
}

}  // namespace engine
