# The two commands of the README. Both install what is missing on a Debian 12 machine first.
BUILD ?= build
# Parallel compile jobs; the build machine is shared, so keep it low unless told otherwise.
JOBS ?= 2
.PHONY: run test build setup frontend format

run: build
	./scripts/lancer.sh $(BUILD)/velorin

test: build
	./scripts/tester.sh $(BUILD)

build: setup frontend
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

setup:
	./scripts/installer.sh

frontend:
	cd frontend && npm run build

format:
	find core server shell tests -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i
