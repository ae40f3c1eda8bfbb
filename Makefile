# The two commands of the README. Both install what is missing on a Debian 12 machine first.
BUILD ?= build
# Parallel compile jobs; the build machine is shared, so keep it low unless told otherwise.
JOBS ?= 2
# The fuzzing build: clang with libFuzzer, ASan and UBSan, in a folder of its own.
FUZZ_BUILD ?= build-fuzz
# Seconds each harness runs under `make fuzz`; `make test` gives each a few seconds.
FUZZ_SECONDES ?= 60
.PHONY: run test build setup frontend format format-check fuzz fuzz-build

run: build
	./scripts/lancer.sh $(BUILD)/velorin

# The GoogleTest suites run twice: in the g++ build, and under ASan and UBSan in the fuzzing build.
test: build fuzz-build
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tests_core tests_server tests_shell
	./scripts/tester.sh $(BUILD) $(FUZZ_BUILD)

build: setup frontend
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

fuzz: fuzz-build
	./scripts/fuzzer.sh $(FUZZ_BUILD) $(FUZZ_SECONDES)

fuzz-build: setup frontend
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELORIN_FUZZ=ON -DBUILD_TESTING=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target velorin_fuzz

setup:
	./scripts/installer.sh

frontend:
	cd frontend && npm run build

# C++ through clang-format, the web code through Prettier; format-check only reports.
format: setup
	./scripts/formater.sh

format-check: setup
	./scripts/formater.sh --verifier
