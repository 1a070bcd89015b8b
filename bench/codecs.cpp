// The shared codecs under saved values, TMX layers and particle pictures: the bounded inflater set
// beside zlib's own one-shot uncompress() into a buffer of the known size (the least any inflation
// can cost), and the deflater with its reused state beside compress2(), which makes a fresh one.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>

#include "engine/formats/Base64.h"
#include "engine/formats/Deflate.h"
#include "engine/formats/Inflate.h"
#include "src/support/CompressedText.h"

namespace {

// A saved number, and a friend list of 2,000 ids as the game stores it.
const std::string kNumber = "1234";
std::string friendList() {
    std::string text = "[";
    for (int i = 0; i < 2000; ++i) text += (i ? ",\"" : "\"") + std::to_string(100000000000000LL + i * 7919LL) + "\"";
    return text + "]";
}

const std::string& textOf(int which) {
    static const std::string number = kNumber, list = friendList();
    return which == 0 ? number : list;
}

std::string streamOf(const std::string& text) {
    std::string out;
    eng::ZlibError error;
    eng::deflateZlib(text, 9, out, error);
    return out;
}

void BM_InflateBounded(benchmark::State& state) {
    const std::string& text = textOf(int(state.range(0)));
    const std::string stream = streamOf(text);
    std::string out;
    eng::ZlibError error;
    for (auto _ : state) {
        eng::inflateBounded(stream, eng::Compression::Zlib, CompressedText::kMaxInflatedBytes, out, error);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ZlibUncompress(benchmark::State& state) {
    const std::string& text = textOf(int(state.range(0)));
    const std::string stream = streamOf(text);
    std::string out(text.size(), '\0');
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
                   uLong(stream.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_DeflateReusedState(benchmark::State& state) {
    const std::string& text = textOf(int(state.range(0)));
    std::string out;
    eng::ZlibError error;
    for (auto _ : state) {
        eng::deflateZlib(text, 9, out, error);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_ZlibCompress2(benchmark::State& state) {
    const std::string& text = textOf(int(state.range(0)));
    std::string out(compressBound(uLong(text.size())), '\0');
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  uLong(text.size()), 9);
        benchmark::DoNotOptimize(out.data());
    }
}

// The whole read of a stored value: lenient base64, then the bounded inflation.
void BM_DeCompressStoredValue(benchmark::State& state) {
    const std::string stored = CompressedText::compress(textOf(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(CompressedText::deCompress(stored));
}

// 0: a saved number; 1: a friend list of 2,000 ids.
BENCHMARK(BM_InflateBounded)->Arg(0)->Arg(1);
BENCHMARK(BM_ZlibUncompress)->Arg(0)->Arg(1);
BENCHMARK(BM_DeflateReusedState)->Arg(0)->Arg(1);
BENCHMARK(BM_ZlibCompress2)->Arg(0)->Arg(1);
BENCHMARK(BM_DeCompressStoredValue)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
