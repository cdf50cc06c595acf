#pragma once
// The packaged Google Benchmark library was built without NDEBUG and says so on the error stream
// before every run: a line about the library, not about what is measured. This keeps that one
// line out of a stream and passes every other line on as written, when its newline comes.
//
//   WithoutLibraryBuildWarning quiet(std::cerr);   // for as long as the benchmarks run

#include <benchmark/benchmark.h>

#include <iostream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace qor::bench {

class WithoutLibraryBuildWarning : public std::streambuf {
public:
    static constexpr std::string_view kLine = "***WARNING*** Library was built as DEBUG. Timings may be affected.\n";

    explicit WithoutLibraryBuildWarning(std::ostream& stream) : stream_(stream), out_(stream.rdbuf()) {
        stream_.rdbuf(this);
    }
    ~WithoutLibraryBuildWarning() override {
        passLine();
        stream_.rdbuf(out_);
    }
    WithoutLibraryBuildWarning(const WithoutLibraryBuildWarning&) = delete;
    WithoutLibraryBuildWarning& operator=(const WithoutLibraryBuildWarning&) = delete;

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        line_ += traits_type::to_char_type(c);
        if (line_.back() == '\n') passLine();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
        return n;
    }

private:
    void passLine() {
        if (line_ != kLine) {
            out_->sputn(line_.data(), static_cast<std::streamsize>(line_.size()));
            out_->pubsync();
        }
        line_.clear();
    }

    std::ostream& stream_;
    std::streambuf* out_;
    std::string line_;
};

// Google Benchmark's own main, less the library's build warning.
inline int runBenchmarks(int& argc, char** argv) {
    const WithoutLibraryBuildWarning quiet(std::cerr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace qor::bench
