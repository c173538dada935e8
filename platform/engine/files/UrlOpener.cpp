/*
 * Appends a non-empty address to the list before the handler runs, so a handler that asks for the
 * last address already gets the new one.
 */
#include "platform/engine/files/UrlOpener.h"

namespace engine {

UrlOpener* UrlOpener::getInstance() {
    static UrlOpener* instance = new UrlOpener();
    return instance;
}

bool UrlOpener::openURL(const std::string& url) {
    if (url.empty()) return false;
    _opened.push_back(url);
    if (_handler) _handler(url);
    return true;
}

const std::string& UrlOpener::getLastUrl() const {
    static const std::string none;
    return _opened.empty() ? none : _opened.back();
}

void UrlOpener::clear() {
    _opened.clear();
    _handler = nullptr;
}

}  // namespace engine
