// SPDX-License-Identifier: Zlib
// Forced into every SDL source when the Emscripten release predates EM_JS_DEPS.
// Such a release links the JavaScript helpers that SDL names here anyway.
#define EM_JS_DEPS(tag, deps)
