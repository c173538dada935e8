/*
 * Creates and destroys notes, either singly or packed into one shared block, and holds their less
 * simple state changes. A block counts its live notes plus its maker as holders; Note::release()
 * and drop() each give up one share, and the last one frees the memory. Judging a note also
 * detaches it from its neighbours in the chain of links.
 */
#include "play/notes/Note.h"

#include <new>

namespace murex {

namespace {

// Tags are unique for the whole process (views and sounds are keyed by them across plays),
// so the counter is never reset. It wraps to 0 after 2^31 notes rather than overflowing.
uint32_t nextTagCounter = 0;

int32_t takeTag() {
    // The mask keeps the value within 31 bits, so a tag is never negative.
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

void Note::release(Note* note) {
    if (!note) return;
    // Read before the destructor runs, since the note's fields may not be touched afterwards. A
    // note in a block is destroyed in place and never deleted, because its memory is part of the
    // block's single allocation. Links held by other notes are not cleared here.
    NoteBlock* const block = note->_block;
    if (!block) {
        delete note;
        return;
    }
    note->~Note();
    block->_letGo();
}

namespace {

// The notes start after the block's own fields, at the notes' alignment.
constexpr size_t roundUp(size_t size, size_t alignment) {
    // Rounds up to a multiple of the alignment: size 20 with alignment 16 gives 35 / 16 = 2, so
    // 32.
    return (size + alignment - 1) / alignment * alignment;
}
constexpr size_t NOTES_OFFSET = roundUp(sizeof(NoteBlock), alignof(Note));

}  // namespace

NoteBlock* NoteBlock::create(size_t capacity) {
    static_assert(alignof(Note) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "plain new must do");
    capacity = capacity == 0 ? 1 : capacity;
    void* const memory = ::operator new(NOTES_OFFSET + capacity * sizeof(Note));
    return new (memory) NoteBlock(capacity);
}

Note* NoteBlock::_slot(size_t index) {
    return reinterpret_cast<Note*>(reinterpret_cast<unsigned char*>(this) + NOTES_OFFSET +
                                   index * sizeof(Note));
}

Note* NoteBlock::make(const NoteType& type, const float& time, const float& position,
                      const std::string& file, float option) {
    // A constructor that throws leaves the slot free and the counts as they were.
    Note* const note = new (_slot(_used)) Note(type, time, position, file, option);
    note->_block = this;
    // _used only grows, so the slot of a released note is not filled again, and full() reflects
    // notes made rather than notes alive.
    ++_used;
    ++_holders;
    return note;
}

void NoteBlock::_letGo() {
    // The count starts at 1 for the maker: three notes make it 4, drop() leaves 3, and the third
    // release frees the block. The maker must therefore drop exactly once, or it takes a share
    // that belongs to a note.
    if (--_holders > 0) return;
    this->~NoteBlock();
    ::operator delete(static_cast<void*>(this));
}

void Note::setStop(float time) {
    _stoppedTime = time;
    _state = State::Stop;
    // Unlike the state, this flag survives a later setRemove() or setNormal(), so it still tells
    // that the note was held.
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

// With A, B and C linked in a row, cutting B clears A's next and C's prev but does not join A to
// C. B keeps its own pointers, so both neighbours must still exist if B is cut a second time, as
// when setRemove() follows setPreRemove().
void Note::_cutFromNeighbours() {
    if (_nextNote) _nextNote->setPrevNote(nullptr);
    if (_prevNote) _prevNote->setNextNote(nullptr);
}

// ChainEnd counts as part of the chain too; exceptMiddle affects ChainMiddle alone.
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
