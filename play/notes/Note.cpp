#include "play/notes/Note.h"

namespace murex {

namespace {

// Tags are unique for the whole process (views and sounds are keyed by them across plays),
// so the counter is never reset. It wraps to 0 after 2^31 notes rather than overflowing.
uint32_t nextTagCounter = 0;

int32_t takeTag() {
    const int32_t tag = static_cast<int32_t>(nextTagCounter & 0x7FFFFFFFu);
    nextTagCounter = (nextTagCounter + 1u) & 0x7FFFFFFFu;
    return tag;
}

bool isWide(NoteType type) {
    return type == NoteType::Wide || type == NoteType::WideChargeBegin ||
           type == NoteType::WideChargeEnd || type == NoteType::WideChargeMiddle;
}

}  // namespace

Note::Note(const NoteType& type, const float& time, const float& position, const std::string& file,
           float option)
    : _type(type),
      _time(time),
      _basePosition(position),
      _position(position),
      _file(file),
      _tag(takeTag()),
      _width(isWide(type) ? option : 0.0f),
      _option(option) {}

void Note::setStop(float time) {
    _stoppedTime = time;
    _state = State::Stop;
    _stopped = true;
}

void Note::setRemove(JudgeType judge) {
    _judge = judge;
    _state = State::Remove;
    _cutFromNeighbours();
}

void Note::setPreRemove(JudgeType judge) {
    _judge = judge;
    _state = State::PreRemove;
    _cutFromNeighbours();
}

void Note::_cutFromNeighbours() {
    if (_nextNote) _nextNote->setPrevNote(nullptr);
    if (_prevNote) _prevNote->setNextNote(nullptr);
}

bool Note::isChain(bool exceptMiddle) const {
    switch (_type) {
        case NoteType::ChainBegin:
        case NoteType::ChainPoint:
        case NoteType::ChainEnd:
            return true;
        case NoteType::ChainMiddle:
            return !exceptMiddle;
        default:
            return false;
    }
}

bool Note::isLong() const {
    return _type == NoteType::ChargeBegin || _type == NoteType::ChargeEnd ||
           _type == NoteType::ChargeMiddle;
}

}  // namespace murex
