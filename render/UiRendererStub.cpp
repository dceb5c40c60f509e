// Temporary: empty UI renderer bodies so this branch links until the UI renderer lands.
#include "render/UiRenderer.h"

struct UiRenderer::Impl {};
UiRenderer::UiRenderer() : impl_(new Impl) {}
UiRenderer::~UiRenderer() {
    delete impl_;
}
bool UiRenderer::Init(const std::string&) {
    return true;
}
void UiRenderer::Draw(Engine&, int, int) {}
