/*
 * Opens a display, picks a configuration, makes an offscreen surface and a context, and makes them
 * current, in that order because each step needs the one before. Each handle is stored as soon as
 * it exists, so when Create stops halfway the destructor releases just what was made.
 */
#include "render/gl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace {
std::string Code(EGLint e) {
    return std::to_string(static_cast<long>(e));
}
}  // namespace

bool EglContext::Create(int width, int height) {
    // An extension entry point has to be looked up at run time; where it is absent, the default
    // display is tried instead.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                                                 EGL_DEFAULT_DISPLAY, nullptr)
                                            : eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error_ = "no EGL display (error " + Code(eglGetError()) + ")";
        return false;
    }
    // Stored only once initialised, since the destructor takes a set display as one to terminate.
    display_ = display;
    // Selects the API for the eglCreateContext call below.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    24,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        error_ = "no EGL configuration for OpenGL ES 3 (error " + Code(eglGetError()) + ")";
        return false;
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) {
        error_ = "no offscreen surface (error " + Code(eglGetError()) + ")";
        return false;
    }
    surface_ = surface;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        error_ = "no OpenGL ES 3 context (error " + Code(eglGetError()) + ")";
        return false;
    }
    context_ = context;
    width_ = width;
    height_ = height;
    MakeCurrent();
    return true;
}

// Does nothing before Create has made a context. Needed again whenever another context was made
// current on this thread.
void EglContext::MakeCurrent() {
    if (context_) eglMakeCurrent(display_, surface_, surface_, context_);
}

EglContext::~EglContext() {
    if (!display_) return;
    // Released first, because EGL puts off destroying a context or surface while it is current.
    // The display goes last, as the other calls need it.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
}
