// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/sigrok_library.h"

#include <libsigrok/libsigrok.h>
#include <zip.h>

#include <dlfcn.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace rs232::capture {

namespace {

enum Function {
#define RS232_LIBRARY_FUNCTION(library, result, name, parameters, arguments) function_##name,
#include "capture/sigrok_functions.inc"
#undef RS232_LIBRARY_FUNCTION
    functionCount
};

// The file names are the libraries' sonames at build time: the versions whose headers the calls follow.
constexpr const char *kSigrokFile = RS232_SIGROK_SONAME;
constexpr const char *kZipFile = RS232_LIBZIP_SONAME;

struct Loaded
{
    void *functions[functionCount] = {};
    std::string failure;
};

Loaded load()
{
    Loaded loaded;
    // Neither library is ever closed: libsigrok's context and its threads live until the process ends.
    void *sigrok = dlopen(kSigrokFile, RTLD_NOW | RTLD_LOCAL);
    void *zip = sigrok ? dlopen(kZipFile, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!sigrok || !zip) {
        const char *why = dlerror();
        loaded.failure = why ? why : "cannot load " + std::string(sigrok ? kZipFile : kSigrokFile);
        return loaded;
    }
    void *const libraries[] = {sigrok, zip};
    const struct
    {
        int library; // 0 libsigrok, 1 libzip
        const char *name;
    } wanted[functionCount] = {
#define RS232_LIBRARY_FUNCTION(library, result, name, parameters, arguments)                                  \
    {std::string_view(#library) == "sigrok" ? 0 : 1, #name},
#include "capture/sigrok_functions.inc"
#undef RS232_LIBRARY_FUNCTION
    };
    for (int i = 0; i < functionCount; ++i) {
        loaded.functions[i] = dlsym(libraries[wanted[i].library], wanted[i].name);
        if (!loaded.functions[i]) {
            loaded.failure = std::string(wanted[i].name) + " is missing from " +
                             (wanted[i].library == 0 ? kSigrokFile : kZipFile);
            std::fill(std::begin(loaded.functions), std::end(loaded.functions), nullptr);
            return loaded;
        }
    }
    return loaded;
}

const Loaded &loaded()
{
    // Loaded by the first caller while any other waits for it.
    static const Loaded libraries = load();
    return libraries;
}

// What a function answers when its library could not be loaded: an error code, no object, nothing.
template <typename Result> Result failed()
{
    if constexpr (std::is_void_v<Result>)
        return;
    else if constexpr (std::is_pointer_v<Result>)
        return nullptr;
    else
        return static_cast<Result>(SR_ERR);
}

} // namespace

bool sigrokLibraryLoaded()
{
    return loaded().failure.empty();
}

std::string sigrokLibraryFailure()
{
    return loaded().failure;
}

} // namespace rs232::capture

// Each function the capture code calls, with libsigrok's or libzip's own declaration (from their headers),
// calling the library's function once it is loaded.
#define RS232_LIBRARY_FUNCTION(library, result, name, parameters, arguments)                                  \
    extern "C" result name parameters                                                                          \
    {                                                                                                          \
        using rs232::capture::loaded;                                                                          \
        void *function = loaded().functions[rs232::capture::function_##name];                                  \
        if (!function)                                                                                         \
            return rs232::capture::failed<result>();                                                           \
        return reinterpret_cast<decltype(&name)>(function) arguments;                                          \
    }
#include "capture/sigrok_functions.inc"
#undef RS232_LIBRARY_FUNCTION
