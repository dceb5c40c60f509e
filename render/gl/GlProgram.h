#pragma once
#include <string>

// A linked shader program from OpenGL ES 3.0 sources ("#version 300 es"). Compile and link
// failures are logged with the driver's own message, and the program reads as not valid.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    void Use() const;
    int Uniform(const char* name) const;

  private:
    unsigned id_ = 0;
};
