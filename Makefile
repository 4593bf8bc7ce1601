# fonedit: the two commands a newcomer needs are `make run` and `make test`.
BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

# make's "Entering directory" lines, for every make below this one (the
# build's own), say nothing a newcomer needs: the progress lines stay.
MAKEFLAGS += --no-print-directory

# The libraries make run edits: a copy of the samples, made once, which no
# build touches and make clean leaves alone. Delete it to start afresh.
WORK_FONTS ?= my-fonts

FUZZ_SECONDS       ?= 600
FUZZ_SHORT_SECONDS ?= 60

.PHONY: all deps configure build run work-fonts test test-asan bench idle-cpu fuzz fuzz-short clean

all: build

deps:
	@bash scripts/install-deps.sh

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The copy is made after the build, even under make -j.
run: deps build
	@$(MAKE) --no-print-directory work-fonts
	./$(BUILD)/fonedit --font-dir $(WORK_FONTS)

# Copied whole into a new folder, then renamed: an interrupted copy leaves no
# half-filled working folder behind.
work-fonts:
	@if [ ! -d "$(WORK_FONTS)" ]; then \
	  set -e; tmp="$(WORK_FONTS).copying"; rm -rf "$$tmp"; mkdir -p "$$tmp"; \
	  cp $(BUILD)/sample-fonts/*.FON "$$tmp"/; mv "$$tmp" "$(WORK_FONTS)"; \
	  echo "copied the sample libraries into $(WORK_FONTS)/ (delete it to start afresh)"; \
	fi

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory fuzz-short

test-asan:
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DFONEDIT_SANITIZE=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SHORT_SECONDS, side by side (skipped without clang).
fuzz-short:
	@bash scripts/fuzz.sh $(FUZZ_SHORT_SECONDS) 1

# Longer runs: FUZZ_SECONDS per target, two processes each.
fuzz:
	@bash scripts/fuzz.sh $(FUZZ_SECONDS) 2

# The window's present needs a display: without one it runs under Xvfb.
bench: deps build
	@if [ ! -x ./$(BUILD)/fonedit_bench ]; then \
	  echo "bench: not built, Google Benchmark (libbenchmark-dev) is missing; make deps installs it"; exit 1; \
	fi
	@if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  echo "SDL_AUDIODRIVER=dummy xvfb-run -a ./$(BUILD)/fonedit_bench"; \
	  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" ./$(BUILD)/fonedit_bench; \
	else \
	  echo "./$(BUILD)/fonedit_bench"; ./$(BUILD)/fonedit_bench; \
	fi
	./$(BUILD)/fonlib_bench

# CPU of an idle editor window under Xvfb, in per cent of one core.
idle-cpu: build
	@bash scripts/idle_cpu.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) build-fuzz
