// Hooks a Renderer into the frame: the runtime's draw step (step 10) renders the scene. The front
// end owns the renderer and sets it here, with the size to draw at; without one nothing is drawn.
#pragma once

#include "engine/core/runtime.h"
#include "engine/core/runtime_module.h"
#include "engine/render/renderer.h"

namespace pw {

class RenderModule final : public RuntimeModule {
public:
    void Attach(Renderer* renderer, int width, int height) {
        renderer_ = renderer;
        width_ = width;
        height_ = height;
    }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    Renderer* renderer() const { return renderer_; }
    int framesDrawn() const { return framesDrawn_; }
    // Off for frames nobody will see: those a front end runs to catch up with the clock before
    // the one it shows, and while the drawing context is lost.
    void set_drawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    void Draw() override {
        if (!drawing_ || !renderer_ || width_ <= 0 || height_ <= 0) return;
        renderer_->Render(Runtime::Current(), width_, height_);
        ++framesDrawn_;
    }

private:
    Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
    int framesDrawn_ = 0;
    bool drawing_ = true;
};

}  // namespace pw
