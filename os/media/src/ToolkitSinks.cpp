// The computer's sound output through the module that holds Qt Multimedia's sink
// (qtaudio/QtAudioSink.cpp, libosmediaqtaudio.so), loaded from osmedia's own folder at the first sound.
#include <dlfcn.h>

#include <QCoreApplication>
#include <cstdio>
#include <mutex>
#include <string>

#include "oscore/Library.h"
#include "osmedia/Audio.h"

namespace osmedia {
namespace {

using MakeSinkFn = AudioSink* (*)();

struct ToolkitModule {
    MakeSinkFn makeToolkitSink = nullptr;
    MakeSinkFn makeDeviceSink = nullptr;
};

// Loaded once and kept (its sinks' code lives there); null entries, said once on standard error, when
// the module is missing.
const ToolkitModule& Module() {
    static const ToolkitModule module = [] {
        ToolkitModule found;
        std::string folder = os::LibraryPathOf(reinterpret_cast<const void*>(&MakeNullAudioSink));
        folder = folder.substr(0, folder.find_last_of('/') + 1);
        const std::string path = folder + "libosmediaqtaudio.so";
        if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            found.makeToolkitSink = reinterpret_cast<MakeSinkFn>(dlsym(library, "osmedia_MakeToolkitSink"));
            found.makeDeviceSink = reinterpret_cast<MakeSinkFn>(dlsym(library, "osmedia_MakeDeviceSink"));
        }
        if (!found.makeToolkitSink || !found.makeDeviceSink)
            std::fprintf(stderr, "osmedia: the sound output %s cannot be loaded: %s\n", path.c_str(),
                         dlerror());
        return found;
    }();
    return module;
}

std::shared_ptr<AudioSink> Adopt(AudioSink* sink) {
    return sink ? std::shared_ptr<AudioSink>(sink) : nullptr;
}

}  // namespace

std::shared_ptr<AudioSink> MakeToolkitAudioSink() {
    const MakeSinkFn make = Module().makeToolkitSink;
    std::shared_ptr<AudioSink> sink = make ? Adopt(make()) : nullptr;
    return sink ? sink : MakeNullAudioSink();
}

std::shared_ptr<AudioSink> MakeDefaultAudioSink() {
    if (QCoreApplication::instance() != nullptr) {
        const MakeSinkFn make = Module().makeDeviceSink;
        if (std::shared_ptr<AudioSink> sink = make ? Adopt(make()) : nullptr) return sink;
    }
    static std::once_flag said;
    std::call_once(said, [] { std::fprintf(stderr, "osmedia: no sound device, playing silently\n"); });
    return MakeNullAudioSink();
}

}  // namespace osmedia
