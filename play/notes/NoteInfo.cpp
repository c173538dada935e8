#include "play/notes/NoteInfo.h"

#include <picojson.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "play/manager/MusicPlayManager.h"

namespace murex {

namespace {

constexpr float LEAD_IN = 2.5f;         // seconds before measure 0 reaches the line
constexpr float SAME_TIME = 0.001f;     // notes closer than this are simultaneous
constexpr float SAME_PLACE = 0.001f;    // ... and at the same place, duplicates
constexpr float SAME_MEASURE = 0.001f;  // entries closer than this are ordered by lane
constexpr float EARLIEST_SPEED = 0.00001f;
constexpr float EARLIEST_START = 1000000.0f;
constexpr float LIST_END = 100000.0f;
constexpr float LANE_SPAN_PX = 800.0f;
constexpr float CHAIN_STEP_PX = 20.0f;  // one generated middle point per this distance
constexpr size_t REASON_EXCERPT = 60;

struct Failure {
    ChartError code = ChartError::None;
    std::string text;
};

bool fail(Failure& failure, ChartError code, std::string text) {
    failure.code = code;
    failure.text = std::move(text);
    return false;
}

std::string at(size_t index) { return "notes[" + std::to_string(index) + "]"; }

// Counts brackets outside strings, as the JSON parser sees them on every valid prefix: tells
// whether the bounded parser stopped at the depth bound.
bool nestingWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// The JSON parser recurses once per level; its own context bounds arrays but not objects.
// This one bounds both, so thousands of brackets of either kind cannot exhaust the stack.
class BoundedParseContext : public picojson::default_parse_context {
public:
    BoundedParseContext(picojson::value* out, size_t depth) : default_parse_context(out, depth) {}

    bool parse_object_start() {
        if (depths_ == 0) return false;
        --depths_;
        *out_ = picojson::value(picojson::object_type, false);
        return true;
    }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, size_t) {
        picojson::array& items = out_->get<picojson::array>();
        items.push_back(picojson::value());
        BoundedParseContext child(&items.back(), depths_);
        return picojson::_parse(child, in);
    }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        BoundedParseContext child(&out_->get<picojson::object>()[key], depths_);
        return picojson::_parse(child, in);
    }
};

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The parser's message quotes the rest of the line, which may be the whole text.
std::string excerpt(const std::string& message) {
    std::string out;
    for (char c : message) {
        if (out.size() >= REASON_EXCERPT) {
            out += "...";
            break;
        }
        if (c >= ' ' && c < 0x7F) out += c;
    }
    return out;
}

enum class Number { Ok, NotNumber, OutOfRange };

// Truncation toward zero; values outside int32 are refused rather than converted.
Number toInt(const picojson::value& v, int32_t& out) {
    if (v.is<int64_t>()) {
        const int64_t x = v.get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) return Number::OutOfRange;
        out = static_cast<int32_t>(x);
        return Number::Ok;
    }
    if (!v.is<double>()) return Number::NotNumber;
    const double d = std::trunc(v.get<double>());
    if (!(d >= static_cast<double>(INT32_MIN) && d <= static_cast<double>(INT32_MAX))) {
        return Number::OutOfRange;
    }
    out = static_cast<int32_t>(d);
    return Number::Ok;
}

// Narrowing to float; values a float cannot hold are refused.
Number toFloat(const picojson::value& v, float& out) {
    if (v.is<int64_t>()) {
        out = static_cast<float>(v.get<int64_t>());
        return Number::Ok;
    }
    if (!v.is<double>()) return Number::NotNumber;
    const double d = v.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) return Number::OutOfRange;
    out = static_cast<float>(d);
    return Number::Ok;
}

bool checked(Number result, size_t index, size_t field, Failure& failure) {
    if (result == Number::Ok) return true;
    return fail(failure, ChartError::BadElement,
                at(index) + "[" + std::to_string(field) + "] " +
                    (result == Number::NotNumber ? "is not a number" : "is out of range"));
}

bool isPositiveFinite(float x) { return std::isfinite(x) && x > 0.0f; }

// How many elements an entry of this type needs.
size_t neededSize(int32_t type) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 20:
        case 21:
        case 22:
        case 30:
        case 31:
        case 32:
        case 40:
            return 7;
        case 50:
        case 51:
        case 52:
            return 8;
        default:
            return 6;
    }
}

bool readInfo(const picojson::value& element, size_t index, bool mirror, NoteInfo::Info& info,
              Failure& failure) {
    if (!element.is<picojson::array>()) {
        return fail(failure, ChartError::BadElement, at(index) + " is not an array");
    }
    const picojson::array& a = element.get<picojson::array>();
    if (a.size() < 6) {
        return fail(failure, ChartError::BadElement,
                    at(index) + " has " + std::to_string(a.size()) + " elements, needs 6");
    }
    int32_t* const heads[] = {&info.measure, &info.laneCount, &info.division,
                              &info.lane,    &info.numerator, &info.type};
    for (size_t field = 0; field < 6; ++field) {
        if (!checked(toInt(a[field], *heads[field]), index, field, failure)) return false;
    }
    const size_t needed = neededSize(info.type);
    if (a.size() < needed) {
        return fail(failure, ChartError::BadElement,
                    at(index) + " has " + std::to_string(a.size()) + " elements, type " +
                        std::to_string(info.type) + " needs " + std::to_string(needed));
    }
    switch (info.type) {
        case 0:
        case 1:
            if (!a[6].is<std::string>()) {
                return fail(failure, ChartError::BadElement, at(index) + "[6] is not a string");
            }
            info.file = a[6].get<std::string>();
            break;
        case 2:
        case 3:
        case 40:
            if (!checked(toFloat(a[6], info.option), index, 6, failure)) return false;
            break;
        case 20:
        case 21:
        case 22:
        case 30:
        case 31:
        case 32:
            if (!checked(toInt(a[6], info.link), index, 6, failure)) return false;
            break;
        case 50:
        case 51:
        case 52:
            if (!checked(toInt(a[6], info.link), index, 6, failure)) return false;
            if (!checked(toFloat(a[7], info.option), index, 7, failure)) return false;
            break;
        default:
            break;
    }
    if (info.laneCount < 2) {
        return fail(failure, ChartError::BadLaneCount,
                    at(index) + ": lane count " + std::to_string(info.laneCount) + " is below 2");
    }
    if (info.division == 0) {
        return fail(failure, ChartError::BadDivision, at(index) + ": division is 0");
    }
    if (info.lane < 0 || info.lane >= info.laneCount) {
        return fail(failure, ChartError::BadLane,
                    at(index) + ": lane " + std::to_string(info.lane) + " is outside lane count " +
                        std::to_string(info.laneCount));
    }
    if (info.type == 2 && !isPositiveFinite(info.option)) {
        return fail(failure, ChartError::BadBpm,
                    at(index) + ": BPM is not a positive finite number");
    }
    if (mirror) info.lane = info.laneCount - info.lane - 1;
    return true;
}

// One element of "notes" is parsed into the same value each time; an array keeps its
// storage from one element to the next.
class ElementParseContext : public BoundedParseContext {
public:
    using BoundedParseContext::BoundedParseContext;

    bool parse_array_start() {
        if (depths_ == 0) return false;
        --depths_;
        if (out_->is<picojson::array>()) {
            out_->get<picojson::array>().clear();
        } else {
            *out_ = picojson::value(picojson::array_type, false);
        }
        return true;
    }
};

// What a parse of the chart text gathers. "notes" is streamed: each element is checked as
// it is read and only its entry kept, so the JSON tree of the notes is never built whole.
// Duplicate keys: the last one counts, as in a JSON object.
struct ChartStream {
    enum class Notes { Missing, NotArray, Array };

    bool mirror = false;
    bool rootIsObject = false;
    Notes notes = Notes::Missing;
    std::vector<NoteInfo::Info> infos;
    size_t elementCount = 0;
    Failure elementFailure;  // the first element that failed, of the last "notes"
    bool infoSeen = false;
    picojson::value info;
    picojson::value element;
    picojson::value scratch;  // values that are read only to be skipped
};

template <typename Iter>
bool skipValue(ChartStream& stream, picojson::input<Iter>& in, size_t depth) {
    BoundedParseContext context(&stream.scratch, depth);
    return picojson::_parse(context, in);
}

class NotesParseContext {
public:
    NotesParseContext(ChartStream& stream, size_t depth) : _stream(stream), _depth(depth) {}

    bool set_null() { return false; }
    bool set_bool(bool) { return false; }
    bool set_int64(int64_t) { return false; }
    bool set_number(double) { return false; }
    template <typename Iter>
    bool parse_string(picojson::input<Iter>&) {
        return false;
    }
    bool parse_object_start() { return false; }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>&, const std::string&) {
        return false;
    }
    bool parse_object_stop() { return false; }

    bool parse_array_start() {
        if (_depth == 0) return false;
        --_depth;
        _stream.notes = ChartStream::Notes::Array;
        _stream.infos.clear();
        _stream.elementCount = 0;
        _stream.elementFailure = Failure();
        return true;
    }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, size_t index) {
        ElementParseContext context(&_stream.element, _depth);
        if (!picojson::_parse(context, in)) return false;
        ++_stream.elementCount;
        if (_stream.elementFailure.code != ChartError::None ||
            _stream.elementCount > NoteInfo::MAX_NOTES) {
            return true;
        }
        NoteInfo::Info info;
        if (readInfo(_stream.element, index, _stream.mirror, info, _stream.elementFailure)) {
            _stream.infos.push_back(std::move(info));
        }
        return true;
    }
    bool parse_array_stop(size_t) { return true; }

private:
    ChartStream& _stream;
    size_t _depth;
};

class ChartParseContext {
public:
    ChartParseContext(ChartStream& stream, size_t depth) : _stream(stream), _depth(depth) {}

    // Any other root is read whole, only to tell bad JSON from a JSON text of another kind.
    bool set_null() { return true; }
    bool set_bool(bool) { return true; }
    bool set_int64(int64_t) { return true; }
    bool set_number(double) { return true; }
    template <typename Iter>
    bool parse_string(picojson::input<Iter>& in) {
        std::string text;
        return picojson::_parse_string(text, in);
    }
    bool parse_array_start() {
        if (_depth == 0) return false;
        --_depth;
        return true;
    }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, size_t) {
        return skipValue(_stream, in, _depth);
    }
    bool parse_array_stop(size_t) { return true; }

    bool parse_object_start() {
        if (_depth == 0) return false;
        --_depth;
        _stream.rootIsObject = true;
        return true;
    }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        if (key == "notes") {
            in.skip_ws();
            const int next = in.getc();
            in.ungetc();
            if (next == '[') {
                NotesParseContext context(_stream, _depth);
                return picojson::_parse(context, in);
            }
            _stream.notes = ChartStream::Notes::NotArray;
            return skipValue(_stream, in, _depth);
        }
        if (key == "info") {
            _stream.infoSeen = true;
            BoundedParseContext context(&_stream.info, _depth);
            return picojson::_parse(context, in);
        }
        return skipValue(_stream, in, _depth);
    }
    bool parse_object_stop() { return true; }

private:
    ChartStream& _stream;
    size_t _depth;
};

// A stable merge sort: insertion-sorted runs, then bottom-up merges that skip pairs of runs
// already in order. The entry order treats positions closer than a tolerance as equal, which
// is not a strict weak ordering; the standard sorts may then run past the ends of the range,
// this one stays inside it whatever the comparison answers.
template <typename Less>
void mergeSort(std::vector<uint32_t>& items, Less less) {
    constexpr size_t RUN = 16;
    const size_t n = items.size();
    for (size_t low = 0; low < n; low += RUN) {
        const size_t high = std::min(low + RUN, n);
        for (size_t i = low + 1; i < high; ++i) {
            const uint32_t item = items[i];
            size_t j = i;
            while (j > low && less(item, items[j - 1])) {
                items[j] = items[j - 1];
                --j;
            }
            items[j] = item;
        }
    }
    if (n <= RUN) return;
    std::vector<uint32_t> merged(n);
    for (size_t width = RUN; width < n; width *= 2) {
        for (size_t low = 0; low < n; low += 2 * width) {
            const size_t mid = std::min(low + width, n);
            const size_t high = std::min(low + 2 * width, n);
            size_t i = low;
            size_t j = mid;
            size_t k = low;
            if (j < high && less(items[j], items[j - 1])) {
                while (i < mid && j < high) {
                    merged[k++] = less(items[j], items[i]) ? items[j++] : items[i++];
                }
            }
            while (i < mid) merged[k++] = items[i++];
            while (j < high) merged[k++] = items[j++];
        }
        items.swap(merged);
    }
}

// The scroll-speed integral for notes in time order over the sorted list: the partial sums
// over passed entries are carried from note to note, adding the same terms in the same order
// as a walk from the start would.
void assignScaledTimes(const std::vector<Note*>& notes, const std::vector<TimeScaleData>& list) {
    size_t next = 0;
    float prevTime = 0.0f;
    float prevScale = 1.0f;
    float passed = 0.0f;
    for (Note* note : notes) {
        const float t = note->getTime();
        while (next < list.size() && !(t < list[next].first)) {
            passed += (prevScale - 1.0f) * (list[next].first - prevTime);
            prevTime = list[next].first;
            prevScale = list[next].second;
            ++next;
        }
        float sum = passed;
        if (next < list.size()) sum += (prevScale - 1.0f) * (t - prevTime);
        note->setScaledTime(t + sum);
    }
}

}  // namespace

NoteInfo::NoteInfo(const std::string& text, const Options& options)
    : _text(text), _options(options) {
    bool ok = false;
    try {
        ok = parse();
    } catch (const std::bad_alloc&) {
        ok = _fail(ChartError::Internal, "out of memory");
    } catch (...) {
        ok = _fail(ChartError::Internal, "unexpected failure");
    }
    if (!ok) _releaseAll();
}

bool NoteInfo::_fail(ChartError error, std::string text) {
    _error = error;
    _errorText = std::move(text);
    return false;
}

void NoteInfo::_releaseAll() {
    for (Note* note : _notes) Note::release(note);
    _notes.clear();
    _timeScaleDataList.clear();
    _dir.clear();
    _bpm = 0.0f;
}

bool NoteInfo::parse() {
    std::vector<Info> infos;
    if (!_readChart(infos)) return false;

    std::vector<float> positions(infos.size());
    std::vector<float> laneKeys(infos.size());
    for (size_t i = 0; i < infos.size(); ++i) {
        const Info& info = infos[i];
        positions[i] = static_cast<float>(info.measure) +
                       static_cast<float>(info.numerator) / static_cast<float>(info.division);
        laneKeys[i] = static_cast<float>(info.lane) / static_cast<float>(info.laneCount);
    }
    std::vector<uint32_t> order(infos.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    mergeSort(order, [&](uint32_t a, uint32_t b) {
        if (std::fabs(positions[a] - positions[b]) < SAME_MEASURE) return laneKeys[a] < laneKeys[b];
        return positions[a] < positions[b];
    });

    _timeScaleDataList.clear();
    _timeScaleDataList.emplace_back(0.0f, 1.0f);
    _notes.reserve(infos.size());

    float currentBpm = _bpm;
    float anchorPosition = 0.0f;
    float anchorTime = 0.0f;
    float earliest = EARLIEST_START;
    Note* last = nullptr;
    Note* groupLeft = nullptr;
    Note* groupRight = nullptr;
    const auto closeGroup = [&]() {
        if (groupLeft && groupRight && groupLeft != groupRight) {
            groupLeft->setCoincidentX(groupRight->getPosition());
            groupLeft->setRightNote(groupRight);
            groupRight->setLeftNote(groupLeft);
        }
    };
    std::unordered_map<int32_t, Note*> holds;
    std::unordered_map<int32_t, Note*> chains;

    for (const uint32_t index : order) {
        const Info& info = infos[index];
        const float p = positions[index];
        const float raw = anchorTime + (60.0f / currentBpm) * 4.0f * (p - anchorPosition);
        const float t = raw + LEAD_IN;
        if (!std::isfinite(raw) || !std::isfinite(t)) {
            return _fail(ChartError::BadTime, at(index) + ": its time does not fit a float");
        }
        earliest = std::min(earliest, raw);
        const auto type = static_cast<NoteType>(info.type);

        if (type == NoteType::SpeedChange) {
            if (std::fabs(raw - earliest) < EARLIEST_SPEED) {
                _timeScaleDataList.front().second = info.option;
            }
            _timeScaleDataList.emplace_back(t, info.option);
            continue;
        }
        if (type == NoteType::BpmChange) {
            currentBpm = info.option;
            anchorPosition = p;
            anchorTime = raw;
        }

        if (_notes.size() >= MAX_NOTES) {
            return _fail(ChartError::TooManyNotes,
                         "more than " + std::to_string(MAX_NOTES) + " notes");
        }
        const float position =
            static_cast<float>(info.lane) / static_cast<float>(info.laneCount - 1);
        // The slot first, so that a failed allocation leaves nothing unowned.
        _notes.push_back(nullptr);
        Note* const note = new Note(type, t, position, info.file, info.option);
        _notes.back() = note;

        if (type != NoteType::SoundEvent && type != NoteType::BgmStart &&
            type != NoteType::BpmChange) {
            if (last && std::fabs(note->getTime() - last->getTime()) < SAME_TIME && groupLeft) {
                if (std::fabs(note->getPosition() - last->getPosition()) < SAME_PLACE) {
                    _notes.pop_back();
                    Note::release(note);
                    continue;
                }
                note->setCoincident(true);
                last->setCoincident(true);
                if (groupRight->getPosition() < note->getPosition()) groupRight = note;
                if (groupLeft->getPosition() > note->getPosition()) groupLeft = note;
            } else {
                closeGroup();
                groupLeft = note;
                groupRight = note;
            }
        }

        const auto linkFrom = [&](std::unordered_map<int32_t, Note*>& links, const char* what,
                                  Note*& from) {
            const auto open = links.find(info.link);
            if (open == links.end()) {
                return _fail(ChartError::UnknownLink, at(index) + ": " + what + " link " +
                                                          std::to_string(info.link) +
                                                          " names no open begin");
            }
            from = open->second;
            from->setNextNote(note);
            note->setPrevNote(from);
            return true;
        };
        Note* from = nullptr;
        switch (type) {
            case NoteType::Normal:
            case NoteType::Wide:
                last = note;
                break;
            case NoteType::ChargeBegin:
            case NoteType::WideChargeBegin:
                holds[info.link] = note;
                last = note;
                break;
            case NoteType::ChargeEnd:
            case NoteType::WideChargeEnd:
                if (!linkFrom(holds, "hold", from)) return false;
                holds.erase(info.link);
                last = note;
                break;
            case NoteType::ChargeMiddle:
                if (!linkFrom(holds, "hold", from)) return false;
                holds[info.link] = note;
                last = note;
                break;
            case NoteType::ChainBegin:
                chains[info.link] = note;
                last = note;
                break;
            case NoteType::ChainPoint:
            case NoteType::ChainEnd:
                if (!linkFrom(chains, "chain", from)) return false;
                chains[info.link] = note;
                last = note;
                if (!insertChainMiddleNote(from, note)) return false;
                break;
            default:
                break;
        }
    }
    closeGroup();
    _timeScaleDataList.emplace_back(LIST_END, 1.0f);

    std::stable_sort(
        _timeScaleDataList.begin(), _timeScaleDataList.end(),
        [](const TimeScaleData& a, const TimeScaleData& b) { return a.first < b.first; });
    std::stable_sort(_notes.begin(), _notes.end(),
                     [](const Note* a, const Note* b) { return a->getTime() < b->getTime(); });
    assignScaledTimes(_notes, _timeScaleDataList);
    return true;
}

bool NoteInfo::_readChart(std::vector<Info>& infos) {
    ChartStream stream;
    stream.mirror = _options.mirror;
    std::string syntax;
    std::string::const_iterator end;
    try {
        ChartParseContext context(stream, MAX_DEPTH);
        end = picojson::_parse(context, _text.cbegin(), _text.cend(), &syntax);
    } catch (const std::overflow_error&) {
        // The JSON parser refuses numbers beyond a double by throwing.
        return _fail(ChartError::NotJson, "not JSON: a number is beyond a double's range");
    }
    if (!syntax.empty()) {
        // Scanned only now, to tell the depth bound from a plain syntax error.
        if (!nestingWithin(_text, MAX_DEPTH)) {
            return _fail(ChartError::TooDeep,
                         "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        }
        return _fail(ChartError::NotJson, "not JSON: " + excerpt(syntax));
    }
    if (!std::all_of(end, _text.cend(), isJsonSpace)) {
        return _fail(ChartError::TrailingText, "text after the chart object");
    }
    if (!stream.rootIsObject) {
        return _fail(ChartError::NotObject, "the chart is not a JSON object");
    }
    if (stream.notes != ChartStream::Notes::Array) {
        return _fail(ChartError::BadNotes, "\"notes\" is missing or not an array");
    }
    if (!stream.infoSeen || !stream.info.is<picojson::object>()) {
        return _fail(ChartError::BadInfo, "\"info\" is missing or not an object");
    }
    const picojson::object& header = stream.info.get<picojson::object>();
    const auto dirField = header.find("dir");
    if (dirField == header.end() || !dirField->second.is<std::string>()) {
        return _fail(ChartError::BadInfo, "\"info\".\"dir\" is missing or not a string");
    }
    const auto bpmField = header.find("bpm");
    float bpm = 0.0f;
    if (bpmField == header.end() || toFloat(bpmField->second, bpm) != Number::Ok ||
        !isPositiveFinite(bpm)) {
        return _fail(ChartError::BadBpm, "\"info\".\"bpm\" is not a positive finite number");
    }
    if (stream.elementCount > MAX_NOTES) {
        return _fail(ChartError::TooManyNotes, "more than " + std::to_string(MAX_NOTES) + " notes");
    }
    if (stream.elementFailure.code != ChartError::None) {
        return _fail(stream.elementFailure.code, std::move(stream.elementFailure.text));
    }
    _dir = dirField->second.get<std::string>();
    _bpm = bpm;
    infos = std::move(stream.infos);
    return true;
}

bool NoteInfo::insertChainMiddleNote(Note* from, Note* to) {
    const float dt = to->getTime() - from->getTime();
    const float dx = to->getPosition() - from->getPosition();
    const float across = dx * LANE_SPAN_PX;
    const float along = dt * MusicPlayManager::NOTE_SPEED_BASE * _options.hiSpeed;
    const float distance = std::sqrt(across * across + along * along);
    const float count = std::max(distance / CHAIN_STEP_PX, 1.0f);
    // Also refuses NaN and infinity, which a cast to int could not take.
    if (!(static_cast<double>(count) <= static_cast<double>(MAX_NOTES - _notes.size()))) {
        return _fail(ChartError::TooManyNotes,
                     "a chain needs more than " + std::to_string(MAX_NOTES) + " notes");
    }
    const int n = static_cast<int>(count);
    const float parts = static_cast<float>(n + 1);
    for (int i = 1; i <= n; ++i) {
        const float step = static_cast<float>(i);
        _notes.push_back(nullptr);
        _notes.back() = new Note(NoteType::ChainMiddle, from->getTime() + step * dt / parts,
                                 from->getPosition() + step * dx / parts, "", 0.0f);
    }
    return true;
}

}  // namespace murex
