#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The open-address service ("open this URL in the browser"). No browser here: it records
// every address in order and hands it to an optional handler (the desktop host prints
// it). One per process. Main thread only.
class UrlOpener {
public:
    static UrlOpener* getInstance();

    // Records the address; false (and nothing recorded) for an empty one.
    bool openURL(const std::string& url);
    // "" before the first address.
    const std::string& getLastUrl() const;
    const std::vector<std::string>& getOpenedUrls() const { return _opened; }

    // Called with every recorded address; empty by default.
    void setHandler(std::function<void(const std::string&)> handler) {
        _handler = std::move(handler);
    }

    // Forgets the addresses and the handler (tests).
    void clear();

private:
    UrlOpener() = default;
    std::vector<std::string> _opened;
    std::function<void(const std::string&)> _handler;
};

}  // namespace engine
