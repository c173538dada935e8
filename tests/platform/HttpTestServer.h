/*
 * Runs an httplib server on its own thread and answers GET requests with files from a folder, or
 * with a fault chosen for the path. Each request goes through _serve, which counts it and looks up
 * its fault under the mutex, then reads the file and builds the response without the lock. Slow,
 * cut or endless bodies come from content providers that httplib calls after _serve has returned.
 * The ones that wait or run on watch _stopping, which stop() sets before it joins the thread.
 */
#pragma once

// A real HTTP server on 127.0.0.1 (a free port) for the download tests and benchmarks:
// it serves the files of one folder under "/" and can be told to misbehave per path.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace nettest {

// How a path is answered; a path with no entry counts as NONE. A file that cannot be read turns
// any of these into NOT_FOUND, so a fault such as STALL needs a real file behind it.
enum class Fault {
    NONE,
    NOT_FOUND,         // 404 with an HTML body
    SERVER_ERROR,      // 500 with a body
    WRONG_BYTES,       // the same length, other bytes
    CUT_HALF_WAY,      // announces the full length, sends half, drops the connection
    NO_LENGTH,         // the whole file, chunked: no Content-Length
    STALL,             // the headers, then nothing until the stall time has passed, then all
    REDIRECT,          // 302 to the same path under "/moved/"
    REDIRECT_TO_FILE,  // 302 to a file:// address on this machine
    ENDLESS,           // chunked, no length, bytes without end until the client leaves
    TRICKLE,           // announces the full length, then 2 bytes a second
};

class HttpTestServer {
public:
    // Serves folder (ending in "/"); starts at once and waits until it accepts.
    explicit HttpTestServer(std::string folder) : _folder(std::move(folder)) {
        // Lets one connection carry up to 1000 requests before the server closes it.
        _server.set_keep_alive_max_count(1000);
        // Stopping waits for idle kept-alive connections: keep that short.
        _server.set_keep_alive_timeout(1);
        _server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& res) {
            _serve(request.path, res);
        });
        // Bound before the thread starts, so port() and url() are valid as soon as the constructor
        // returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server is stopped, hence the separate thread.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Polls up to 2000 times, 1 ms apart, so the wait has an end even if the server never
        // starts.
        for (int i = 0; i < 2000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpTestServer() { stop(); }
    // The route handler and the thread hold this object's address, so it must stay where it was
    // built.
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Also ends stalls still running.
    void stop() {
        // Set before the join: a stalled, trickling or endless body runs on a server thread and
        // leaves its loop when it sees this flag. Without it the join would wait out the stall, or
        // for ever with ENDLESS.
        _stopping = true;
        // False after the first join, so calling stop() and then running the destructor does no
        // harm.
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    int port() const { return _port; }
    // "http://127.0.0.1:PORT/"
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    const std::string& folder() const { return _folder; }

    // Path as requested, without the leading "/" (for example "songs/a.ogg").
    void setFault(const std::string& path, Fault fault) {
        std::lock_guard<std::mutex> lock(_mutex);
        // Replaces an earlier fault of the same path. It applies from the next request on; a
        // response already begun keeps the fault it started with.
        _faults[path] = fault;
    }
    void clearFaults() {
        std::lock_guard<std::mutex> lock(_mutex);
        // The request counts are kept.
        _faults.clear();
    }
    // Read when a stalled body begins to wait, so a stall already running keeps its old time.
    void setStallMilliseconds(int ms) { _stallMs = ms; }
    // Requests of a path so far (redirect targets count under their own path).
    int requests(const std::string& path) const {
        std::lock_guard<std::mutex> lock(_mutex);
        // Uses find because operator[] would add an entry, which a const method cannot do.
        auto it = _requests.find(path);
        return it == _requests.end() ? 0 : it->second;
    }
    // A followed redirect adds two: one for "a.ogg" and one for "moved/a.ogg".
    int totalRequests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        int n = 0;
        for (const auto& entry : _requests) n += entry.second;
        return n;
    }

private:
    void _serve(std::string path, httplib::Response& res) {
        // Makes the key match what setFault was given: "/songs/a.ogg" becomes "songs/a.ogg".
        if (!path.empty() && path.front() == '/') path.erase(0, 1);
        Fault fault = Fault::NONE;
        {
            // Covers only the two maps, so reading a large file does not hold up setFault or other
            // requests. Counting comes first, so requests that end in a fault are counted too.
            std::lock_guard<std::mutex> lock(_mutex);
            ++_requests[path];
            auto it = _faults.find(path);
            if (it != _faults.end()) fault = it->second;
        }
        std::string file = path;
        const std::string moved = "moved/";
        // The fault was looked up under the full path, but the file is read without the prefix. A
        // REDIRECT set for "a.ogg" thus does not apply to "moved/a.ogg", which delivers a.ogg
        // instead of redirecting again.
        if (file.compare(0, moved.size(), moved) == 0) file.erase(0, moved.size());
        // This looks for the two dots anywhere in the text, so a file called "a..b" gets a 404 as
        // well.
        if (file.find("..") != std::string::npos) fault = Fault::NOT_FOUND;

        std::string body;
        if (fault != Fault::NOT_FOUND && !_read(_folder + file, body)) fault = Fault::NOT_FOUND;
        switch (fault) {
            case Fault::NOT_FOUND:
                res.status = 404;
                res.set_content("<html>not found</html>", "text/html");
                return;
            case Fault::SERVER_ERROR:
                res.status = 500;
                res.set_content("<html>server error</html>", "text/html");
                return;
            case Fault::REDIRECT:
                res.status = 302;
                res.set_header("Location", "/moved/" + path);
                res.set_content("<html>moved</html>", "text/html");
                return;
            case Fault::REDIRECT_TO_FILE:
                res.status = 302;
                res.set_header("Location", "file://" + _folder + file);
                res.set_content("<html>moved</html>", "text/html");
                return;
            case Fault::WRONG_BYTES:
                // XOR with a nonzero value changes each byte and keeps the length. An empty file
                // has no byte to change, so it is sent as one "x" and its length does differ.
                for (char& c : body) c = static_cast<char>(c ^ 0x5a);
                if (body.empty()) body = "x";
                res.set_content(body, "application/octet-stream");
                return;
            case Fault::NO_LENGTH: {
                // The provider runs after this method has returned, so the bytes need an owner
                // that lives as long as the provider and its copies.
                auto shared = std::make_shared<std::string>(std::move(body));
                res.set_chunked_content_provider(
                    "application/octet-stream",
                    [shared, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
                        // sent lives in the lambda and carries the progress from call to call:
                        // 40000 bytes go out as 16384, 16384 and 7232. An empty file skips the
                        // write and goes straight to done(), which ends the chunked body.
                        const size_t n = std::min<size_t>(16384, shared->size() - sent);
                        if (n > 0) sink.write(shared->data() + sent, n);
                        sent += n;
                        if (sent >= shared->size()) sink.done();
                        return true;
                    });
                return;
            }
            case Fault::ENDLESS:
                // done() is never called, so the body ends only when a write fails because the
                // client has left, or when the server is stopping.
                res.set_chunked_content_provider(
                    "application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                        const std::string block(64 * 1024, 'e');
                        return !_stopping && sink.write(block.data(), block.size());
                    });
                return;
            case Fault::TRICKLE: {
                auto shared = std::make_shared<std::string>(std::move(body));
                res.set_content_provider(
                    shared->size(), "application/octet-stream",
                    [this, shared](size_t offset, size_t, httplib::DataSink& sink) {
                        // httplib calls this again with a larger offset until the announced length
                        // is reached. The min covers an odd last byte: 5 bytes go out as 2, 2 and
                        // 1.
                        if (!sink.write(shared->data() + offset,
                                        std::min<size_t>(2, shared->size() - offset)))
                            return false;
                        const auto until =
                            std::chrono::steady_clock::now() + std::chrono::seconds(1);
                        // Waits in 5 ms steps, not one long sleep, so that stop() is noticed
                        // quickly.
                        while (!_stopping && std::chrono::steady_clock::now() < until)
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        return !_stopping.load();
                    });
                return;
            }
            case Fault::CUT_HALF_WAY:
            case Fault::STALL: {
                auto shared = std::make_shared<std::string>(std::move(body));
                const bool cut = fault == Fault::CUT_HALF_WAY;
                res.set_content_provider(
                    shared->size(), "application/octet-stream",
                    [this, shared, cut](size_t offset, size_t, httplib::DataSink& sink) {
                        if (cut) {
                            const size_t half = shared->size() / 2;
                            // With 10 bytes the first call sends 5; the second arrives with offset
                            // 5 and returns false, which makes httplib drop the connection with 5
                            // bytes still owed.
                            if (offset >= half) return false;
                            sink.write(shared->data() + offset, half - offset);
                            return true;
                        }
                        const auto until = std::chrono::steady_clock::now() +
                                           std::chrono::milliseconds(_stallMs.load());
                        while (!_stopping && std::chrono::steady_clock::now() < until)
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        if (_stopping) return false;
                        // The wait is over and the whole rest goes out in one write, so the client
                        // gets a complete, correct file if it was patient enough.
                        sink.write(shared->data() + offset, shared->size() - offset);
                        return true;
                    });
                return;
            }
            case Fault::NONE:
                res.set_content(body, "application/octet-stream");
                return;
        }
    }

    static bool _read(const std::string& path, std::string& out) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::ostringstream buffer;
        buffer << in.rdbuf();
        out = buffer.str();
        return true;
    }

    std::string _folder;
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    // Atomic because the test's thread writes these two while server threads read them without the
    // mutex.
    std::atomic<bool> _stopping{false};
    std::atomic<int> _stallMs{3000};
    // Guards _faults and _requests; mutable so that the const counting methods can lock it.
    mutable std::mutex _mutex;
    std::map<std::string, Fault> _faults;
    std::map<std::string, int> _requests;
};

}  // namespace nettest
