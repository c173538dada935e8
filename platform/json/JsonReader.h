#pragma once

#include <picojson.h>

#include <cerrno>
#include <cinttypes>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

// The one way JSON is read: chart texts, the preference store, sound banks and the song
// table's "option" column. The JSON library alone recurses without bound on objects, throws
// on a number beyond a double, and lets a failed allocation escape; every reader here turns
// each of those into a refused text with its reason, so no outside text can abort the game.
// Stateless functions and per-parse objects: any thread.
//
// Decisions:
// - One depth bound for every text: MAX_DEPTH levels of arrays and objects together (the
//   outermost one is level 1). The game's own texts need at most three.
// - A number beyond a double's range (1e400, -1e999) is an error of the whole text, never
//   infinity; a number below a double's smallest reads as 0 or a subnormal, as strtod has it.
// - After the value only JSON white space may follow.
namespace json {

constexpr size_t MAX_DEPTH = 32;

enum class Error {
    None,
    Syntax,        // not JSON
    TooDeep,       // nested deeper than MAX_DEPTH
    OutOfRange,    // a number beyond a double's range
    TrailingText,  // more than white space after the value
    OutOfMemory,
    Internal,  // any other exception from inside the JSON library
};

struct Result {
    Error error = Error::None;
    // Readable reason, quoting at most a short excerpt of the text; empty when ok.
    std::string reason;
    bool ok() const { return error == Error::None; }
};

// What stopped one parse, shared by all the contexts of that parse. A context of a reader
// of its own (one that streams instead of building a tree) calls enter() at each array and
// object start and number() at each number that is not a whole int64. The library goes on
// after a refused number; the parse fails all the same.
class ParseState {
public:
    // A nested array or object opens in a context that has depthLeft levels left.
    bool enter(size_t& depthLeft) {
        if (depthLeft == 0) return _stop(Error::TooDeep);
        --depthLeft;
        return true;
    }
    // Finite numbers only.
    bool number(double value) {
        if (!std::isfinite(value)) return _stop(Error::OutOfRange);
        return true;
    }
    Error error() const { return _error; }

private:
    bool _stop(Error error) {
        if (_error == Error::None) _error = error;
        return false;
    }
    Error _error = Error::None;
};

// Builds the value tree under the depth bound and the number check. Streaming readers may
// derive from it or make one for a part they keep whole.
class ValueContext {
public:
    ValueContext(picojson::value* out, size_t depthLeft, ParseState& state)
        : _out(out), _depthLeft(depthLeft), _state(state) {}

    bool set_null() {
        *_out = picojson::value();
        return true;
    }
    bool set_bool(bool value) {
        *_out = picojson::value(value);
        return true;
    }
    bool set_int64(int64_t value) {
        *_out = picojson::value(value);
        return true;
    }
    bool set_number(double value) {
        if (!_state.number(value)) return false;
        *_out = picojson::value(value);
        return true;
    }
    template <typename Iter>
    bool parse_string(picojson::input<Iter>& in) {
        *_out = picojson::value(picojson::string_type, false);
        return picojson::_parse_string(_out->get<std::string>(), in);
    }
    bool parse_array_start() {
        if (!_state.enter(_depthLeft)) return false;
        *_out = picojson::value(picojson::array_type, false);
        return true;
    }
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, size_t) {
        picojson::array& items = _out->get<picojson::array>();
        items.push_back(picojson::value());
        ValueContext child(&items.back(), _depthLeft, _state);
        return picojson::_parse(child, in);
    }
    bool parse_array_stop(size_t) { return true; }
    bool parse_object_start() {
        if (!_state.enter(_depthLeft)) return false;
        *_out = picojson::value(picojson::object_type, false);
        return true;
    }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>& in, const std::string& key) {
        ValueContext child(&_out->get<picojson::object>()[key], _depthLeft, _state);
        return picojson::_parse(child, in);
    }
    bool parse_object_stop() { return true; }

protected:
    picojson::value* _out;
    size_t _depthLeft;
    ParseState& _state;
};

// The whole text as one JSON value; out is null unless the result is ok.
Result parse(const std::string& text, picojson::value& out);

// The whole text through a context of the caller's (made with the same state), for readers
// that stream. The only place where the JSON library's exceptions are caught.
template <typename Context>
Result parseWith(Context& context, ParseState& state, const std::string& text);

// Numbers of a parsed value. Whole numbers arrive as int64, the others as double.
enum class Number { Ok, NotNumber, OutOfRange };
// Any number, as a double.
Number toDouble(const picojson::value& value, double& out);
// Truncated toward zero; a number outside int32 is refused, not converted.
Number toInt32(const picojson::value& value, int32_t& out);
// Rounded to single precision; a number beyond a float is refused.
Number toFloat(const picojson::value& value, float& out);

// A number read by a streaming context itself, where the library would read the value that
// follows: the same characters taken, the same value and the same failure, but without the
// library's temporary string and its strtoimax for a plain integer of up to 18 digits (which
// cannot overflow an int64). A number beyond a double is Real and stops the parse through the
// state, as in ValueContext. White space before the value is skipped; NotNumber when the value
// does not start as a number (nothing of it taken), Failed where the library's parse fails.
enum class Scan { NotNumber, Whole, Real, Failed };
template <typename Iter>
Scan scanNumber(picojson::input<Iter>& in, ParseState& state, int64_t& whole, double& real);

namespace detail {
Result finish(const ParseState& state, const std::string& syntax, const std::string& text,
              std::string::const_iterator end);
Result caught(Error error);
}  // namespace detail

template <typename Context>
Result parseWith(Context& context, ParseState& state, const std::string& text) {
    std::string syntax;
    std::string::const_iterator end = text.cbegin();
    try {
        end = picojson::_parse(context, text.cbegin(), text.cend(), &syntax);
    } catch (const std::bad_alloc&) {
        return detail::caught(Error::OutOfMemory);
    } catch (const std::exception&) {
        return detail::caught(Error::Internal);
    }
    return detail::finish(state, syntax, text, end);
}

template <typename Iter>
Scan scanNumber(picojson::input<Iter>& in, ParseState& state, int64_t& whole, double& real) {
    in.skip_ws();
    int ch = in.getc();
    in.ungetc();
    if (!(('0' <= ch && ch <= '9') || ch == '-')) return Scan::NotNumber;

    // The library's number characters: digits, signs, exponent letters and the point.
    constexpr size_t LOCAL = 32;
    char local[LOCAL];
    std::string spilled;
    size_t length = 0;
    const auto append = [&](char c) {
        if (length < LOCAL - 1) {
            local[length] = c;
        } else {
            if (length == LOCAL - 1) spilled.assign(local, length);
            spilled.push_back(c);
        }
        ++length;
    };
    bool plain = true;  // '-' first at most, then digits only
    bool negative = false;
    int digits = 0;
    uint64_t magnitude = 0;
    while (true) {
        ch = in.getc();
        if ('0' <= ch && ch <= '9') {
            magnitude = magnitude * 10u + static_cast<uint64_t>(ch - '0');
            ++digits;
            append(static_cast<char>(ch));
        } else if (ch == '+' || ch == '-' || ch == 'e' || ch == 'E') {
            if (ch == '-' && length == 0) {
                negative = true;
            } else {
                plain = false;
            }
            append(static_cast<char>(ch));
        } else if (ch == '.') {
            plain = false;
#if PICOJSON_USE_LOCALE
            for (const char* point = std::localeconv()->decimal_point; *point; ++point) {
                append(*point);
            }
#else
            append('.');
#endif
        } else {
            in.ungetc();
            break;
        }
    }
    if (plain && digits >= 1 && digits <= 18) {
        const auto value = static_cast<int64_t>(magnitude);
        whole = negative ? -value : value;
        return Scan::Whole;
    }

    // Anything else: the library's own conversion of the same text.
    const char* text = local;
    if (length < LOCAL) {
        local[length] = '\0';
    } else {
        text = spilled.c_str();
    }
    char* end = nullptr;
    errno = 0;
    const intmax_t asWhole = std::strtoimax(text, &end, 10);
    if (errno == 0 && INT64_MIN <= asWhole && asWhole <= INT64_MAX && end == text + length) {
        whole = static_cast<int64_t>(asWhole);
        return Scan::Whole;
    }
    const double asReal = std::strtod(text, &end);
    if (end != text + length) return Scan::Failed;
    state.number(asReal);  // the library goes on after a refused number; the parse fails
    real = asReal;
    return Scan::Real;
}

}  // namespace json
