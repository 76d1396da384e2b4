// The two shader programs: textured with vertex colour, and the same with an
// alpha test for sprite stencils (discard at or below the threshold).
#include <GLES2/gl2.h>

#include "platform/Log.h"
#include "platform/sdl/GlRenderer.h"

namespace eng {

namespace {

const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    v_texCoord = a_texCoord;
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
}
)";

// Texels and vertex colours are both premultiplied, so a plain product is right.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

const char* kAlphaTestFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    if (c.a <= u_threshold) discard;
    gl_FragColor = c;
}
)";

// quiet: a primer's thread, which may not log (the log is the main thread's).
unsigned compile(GLenum kind, const char* source, bool quiet) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        if (!quiet) log("renderer: shader does not compile: %s", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlRenderer::buildProgram(Program& p, bool alphaTest) {
    unsigned vs = compile(GL_VERTEX_SHADER, kVertexShader, primer_);
    unsigned fs =
        compile(GL_FRAGMENT_SHADER, alphaTest ? kAlphaTestFragmentShader : kFragmentShader, primer_);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetProgramInfoLog(p.id, sizeof info, nullptr, info);
        if (!primer_) log("renderer: shader program does not link: %s", info);
        glDeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    p.aPos = glGetAttribLocation(p.id, "a_position");
    p.aTex = glGetAttribLocation(p.id, "a_texCoord");
    p.aColor = glGetAttribLocation(p.id, "a_color");
    p.uMvp = glGetUniformLocation(p.id, "u_mvp");
    p.uSampler = glGetUniformLocation(p.id, "u_texture");
    p.uThreshold = glGetUniformLocation(p.id, "u_threshold");
    return true;
}

}  // namespace eng
