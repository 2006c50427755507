#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** The stand-in maker's server (tests/server/maker_server.py) on 127.0.0.1 and a free port,
    started by the constructor and killed by the destructor. */
class LocalMakerServer
{
public:
    /** One logged request: its path and decoded query pairs in order. */
    struct Request
    {
        juce::String path;
        std::vector<std::pair<juce::String, juce::String>> query;

        /** The value of the first pair with the key ("" when absent). */
        juce::String get(const juce::String& key) const;
        /** The keys in order. */
        juce::StringArray keys() const;
    };

    /** Starts the server serving the files of the folder, with the settings of the JSON object
        (see the script's description). */
    explicit LocalMakerServer(const juce::File& filesFolder = {}, const juce::String& controlJson = "{}");
    ~LocalMakerServer();

    /** True once the server has printed its port. */
    bool isRunning() const noexcept { return port > 0; }
    int getPort() const noexcept { return port; }
    /** "http://127.0.0.1:<port>". */
    juce::String getAddress() const;
    /** The address followed by the path (and query), which starts with "/". */
    juce::String url(const juce::String& pathAndQuery) const;

    /** Every request so far, oldest first; control requests are not logged. */
    std::vector<Request> getRequests() const;
    /** Only the paths of getRequests(). */
    juce::StringArray getRequestPaths() const;
    void clearRequests();
    /** Merges settings (a JSON object text) into the server's. */
    void control(const juce::String& json);

private:
    juce::String fetch(const juce::String& pathAndQuery) const;

    juce::ChildProcess process;
    int port = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LocalMakerServer)
};
