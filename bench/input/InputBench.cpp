// Cost of gathering a frame's input: ten fingers moving, keys going up and
// down and mouse look, as a hectic frame on a tablet with a keyboard would.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/input/TouchStick.h"

using namespace morva;

namespace {

void BM_InputFrame(benchmark::State& state) {
    Engine e;
    Input& in = e.addService(std::make_unique<Input>(e));
    e.createObject("MovePad").addComponent<TouchStick>();
    e.createObject("LookPad").addComponent<TouchPad>().mouseLook = true;
    const int fingers = static_cast<int>(state.range(0));
    for (int f = 0; f < fingers; ++f) in.fingerDown(f, {float(100 * f), 300});
    e.frame(1.0f / 60);
    int step = 0;
    for (auto _ : state) {
        for (int f = 0; f < fingers; ++f) {
            in.fingerMove(f, {float(100 * f + step % 50), float(300 + step % 30)});
            in.fingerMove(f, {float(100 * f + step % 50 + 1), float(301 + step % 30)});
        }
        in.key(step % 2 ? "w" : "d", step % 4 < 2);
        in.mouseLook({3, -1});
        ++step;
        e.frame(1.0f / 60);
    }
    benchmark::DoNotOptimize(in.moveVector());
}
BENCHMARK(BM_InputFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
