// Engine layer costs that a level pays every frame.
//
//   BM_FrameWith300ActingSprites  one Director::mainLoop(1/60) of a scene whose
//                                 300 sprites each run a move sequence (a new one
//                                 starts when the last ends, as board pieces do)
//   BM_BatchChildByTag            finding each of 100 tagged batch children by tag
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Headless.h"

namespace {

// A texture known only by its size, as in headless runs; no files needed.
eng::Texture2D* benchTexture() {
    eng::Texture2D* tex = eng::Texture2D::createWithData(64, 64, {}, "bench");
    tex->retain();  // kept for the whole benchmark
    return tex;
}

void startHeadless() {
    eng::Headless::Options o;
    eng::Headless::setUp(o);
    eng::setLogQuiet(true);
}

void runPieceSequence(eng::Node* node) {
    auto* seq = eng::Sequence::create(eng::MoveBy::create(0.25f, eng::Vec2(52, 0)),
                                      eng::MoveBy::create(0.25f, eng::Vec2(-52, 0)),
                                      eng::CallFuncN::create([](eng::Node* n) { runPieceSequence(n); }));
    node->runAction(seq);
}

void BM_FrameWith300ActingSprites(benchmark::State& state) {
    startHeadless();
    eng::Texture2D* tex = benchTexture();
    eng::Scene* scene = eng::Scene::create();
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(tex);
    scene->addChild(batch);
    for (int i = 0; i < 300; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(tex, eng::Rect(0, 0, 52, 52));
        s->setPosition(float(i % 10) * 52.0f, float(i / 10) * 20.0f);
        batch->addChild(s, 3, i);
        // Staggered so sequences end on different frames.
        s->runAction(
            eng::Sequence::create(eng::DelayTime::create(float(i % 15) / 60.0f),
                                  eng::CallFuncN::create([](eng::Node* n) { runPieceSequence(n); })));
    }
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 300);
    eng::Headless::tearDown();
    tex->release();
}
BENCHMARK(BM_FrameWith300ActingSprites)->Unit(benchmark::kMicrosecond);

void BM_BatchChildByTag(benchmark::State& state) {
    startHeadless();
    eng::Texture2D* tex = benchTexture();
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithTexture(tex);
    batch->retain();
    for (int tag = 0; tag < 100; ++tag) batch->addChild(eng::Sprite::createWithTexture(tex), tag % 5, tag);
    batch->sortAllChildren();
    for (auto _ : state) {
        for (int tag = 0; tag < 100; ++tag) benchmark::DoNotOptimize(batch->getChildByTag(tag));
    }
    state.SetItemsProcessed(state.iterations() * 100);
    batch->release();
    eng::AutoreleasePool::getInstance()->clear();
    eng::Headless::tearDown();
    tex->release();
}
BENCHMARK(BM_BatchChildByTag)->Unit(benchmark::kMicrosecond);

}  // namespace
