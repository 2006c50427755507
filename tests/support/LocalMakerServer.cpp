/*
 * Runs the Python test server as a child process and talks to it over HTTP on loopback. The
 * constructor starts the script and reads the port it prints, and every later call goes through
 * fetch on that port. Logged requests come back as JSON from /__log and become Request objects,
 * while /__clear and /__control change the server's state.
 */
#include "tests/support/LocalMakerServer.h"

juce::String LocalMakerServer::Request::get(const juce::String& key) const
{
    for (auto& [k, v] : query)
        if (k == key)
            return v;
    return {};
}

juce::StringArray LocalMakerServer::Request::keys() const
{
    juce::StringArray result;
    for (auto& pair : query)
        result.add(pair.first);
    return result;
}

LocalMakerServer::LocalMakerServer(const juce::File& filesFolder, const juce::String& controlJson)
{
    const juce::File script(juce::String(TAMSEL_TEST_SOURCE_DIR) + "/server/maker_server.py");
    // Uses the absolute interpreter path when it exists and otherwise leaves python3 to the PATH
    // search.
    const juce::String python = juce::File("/usr/bin/python3").existsAsFile() ? "/usr/bin/python3" : "python3";
    juce::StringArray args { python, script.getFullPathName(), "--control", controlJson };
    // A default-constructed File means no folder, so --files is passed only for a real one.
    if (filesFolder != juce::File())
        args.addArray({ "--files", filesFolder.getFullPathName() });
    if (! process.start(args, juce::ChildProcess::wantStdOut))
        return;

    // The only line the server prints; an early exit ends the read with nothing.
    juce::String line;
    char c = 0;
    // Reads one byte at a time up to a newline, capped at 40 characters. For example, "PORT 41234"
    // gives port 41234, while any other text leaves port at 0, so isRunning stays false.
    while (line.length() < 40 && process.readProcessOutput(&c, 1) == 1 && c != '\n')
        line += c;
    if (line.startsWith("PORT "))
        port = line.substring(5).getIntValue();
}

LocalMakerServer::~LocalMakerServer()
{
    if (process.isRunning())
        process.kill();
}

juce::String LocalMakerServer::getAddress() const
{
    return "http://127.0.0.1:" + juce::String(port);
}

juce::String LocalMakerServer::url(const juce::String& pathAndQuery) const
{
    return getAddress() + pathAndQuery;
}

juce::String LocalMakerServer::fetch(const juce::String& pathAndQuery) const
{
    auto stream = juce::URL(url(pathAndQuery))
                      .createInputStream(juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)
                                             .withConnectionTimeoutMs(5000)
                                             .withNumRedirectsToFollow(0));
    // Redirects are not followed, and a failed connection yields an empty string, which parses to
    // no array, so getRequests then returns nothing.
    return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
}

std::vector<LocalMakerServer::Request> LocalMakerServer::getRequests() const
{
    std::vector<Request> result;
    const auto log = juce::JSON::parse(fetch("/__log"));
    if (auto* entries = log.getArray())
        for (auto& entry : *entries)
        {
            Request r;
            r.path = entry["path"].toString();
            if (auto* pairs = entry["query"].getArray())
                for (auto& pair : *pairs)
                    r.query.emplace_back(pair[0].toString(), pair[1].toString());
            result.push_back(std::move(r));
        }
    return result;
}

juce::StringArray LocalMakerServer::getRequestPaths() const
{
    juce::StringArray paths;
    for (auto& r : getRequests())
        paths.add(r.path);
    return paths;
}

void LocalMakerServer::clearRequests()
{
    fetch("/__clear");
}

void LocalMakerServer::control(const juce::String& json)
{
    // Escaped so the braces and quotes of the JSON travel as one query value.
    fetch("/__control?json=" + juce::URL::addEscapeChars(json, true));
}
