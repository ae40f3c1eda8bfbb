# The two commands of the README. Both install what is missing on a Debian 12 machine first.
BUILD ?= build
# Parallel compile jobs; the build machine is shared, so keep it low unless told otherwise.
JOBS ?= 2
.PHONY: run test build setup frontend format format-check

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

# C++ through clang-format, the web code through Prettier; format-check only reports.
format: setup
	./scripts/formater.sh

format-check: setup
	./scripts/formater.sh --verifier
