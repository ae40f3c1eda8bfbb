# The two commands of the README. Both install what is missing on a Debian 12 machine first.
BUILD ?= build
# Parallel compile jobs; the build machine is shared, so keep it low unless told otherwise.
JOBS ?= 2
# The fuzzing build: clang with libFuzzer, ASan and UBSan, in a folder of its own.
FUZZ_BUILD ?= build-fuzz
# Seconds each harness runs under `make fuzz`; `make test` gives each a few seconds.
FUZZ_SECONDES ?= 60
# The Windows cross build, with its cache of static libraries built from Debian's sources.
WINDOWS_BUILD ?= build-windows
# ccache keys on paths relative to the clone, so every clone of this machine shares one cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Each stage of make test runs through it and leaves its time for the table printed at the end.
CHRONO := ./scripts/chrono.sh
.PHONY: run test build setup frontend format format-check fuzz fuzz-build windows windows-tests

run: build
	./scripts/lancer.sh $(BUILD)/velorin

# The GoogleTest suites run three times: in the g++ build, under ASan and UBSan in the fuzzing
# build, and under wine in the Windows build.
# The build stages run in a make of their own, after the time table is started afresh.
test:
	@mkdir -p $(BUILD) && rm -f $(BUILD)/durees.tsv
	@VELORIN_DUREES=$(CURDIR)/$(BUILD)/durees.tsv $(MAKE) --no-print-directory build fuzz-build windows-tests
	@VELORIN_DUREES=$(CURDIR)/$(BUILD)/durees.tsv $(CHRONO) "Compilation des tests (ASan, UBSan)" \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tests_core tests_server tests_shell
	VELORIN_DUREES=$(CURDIR)/$(BUILD)/durees.tsv ./scripts/tester.sh $(BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)

build: setup frontend
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	$(CHRONO) "Compilation (g++)" cmake --build $(BUILD) -j $(JOBS)

fuzz: fuzz-build
	./scripts/fuzzer.sh $(FUZZ_BUILD) $(FUZZ_SECONDES)

fuzz-build: setup frontend
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELORIN_FUZZ=ON -DBUILD_TESTING=ON
	$(CHRONO) "Compilation du fuzzing (clang, ASan, UBSan)" cmake --build $(FUZZ_BUILD) -j $(JOBS) --target velorin_fuzz

# build-windows/velorin.exe, one static executable that needs only Windows' own DLLs, and its
# installer. The libraries come from the machine's cache, linked as build-windows/dependances.
windows: setup frontend
	$(CHRONO) "Bibliothèques Windows (cache de la machine)" ./scripts/windows/dependances.sh $(WINDOWS_BUILD)/dependances
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DVELORIN_DEPENDANCES=$(CURDIR)/$(WINDOWS_BUILD)/dependances/prefixe
	$(CHRONO) "Compilation Windows (mingw-w64) et installateur" \
	  cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target velorin installateur

windows-tests: windows
	$(CHRONO) "Compilation des tests Windows" \
	  cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target tests_core tests_server tests_shell remplacant

setup:
	$(CHRONO) "Paquets Debian et npm" ./scripts/installer.sh

frontend:
	$(CHRONO) "Front end (Vite)" sh -c "cd frontend && npm run build"

# C++ through clang-format, the web code through Prettier; format-check only reports.
format: setup
	./scripts/formater.sh

format-check: setup
	./scripts/formater.sh --verifier
