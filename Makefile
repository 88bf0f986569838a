# make run: install what is missing, build, start the application.
# make test: the same set-up, then every test.
# make fuzz: the fuzz targets in a clang tree of their own, each run for a while.
# make bench: the benchmarks, in folders of their own; the main build is untouched.
# make package: the release archive (and, with QUILLMAR_SIGNING_KEY, its
# signature and the update service's answer) in build/package/.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
FUZZ_SECONDS ?= 20
JOBS ?= $(shell nproc)
SQLITE_DIR := $(abspath $(BUILD))/sqlite

.PHONY: all setup interface configure host run package test test-host test-interface test-e2e test-desktop fuzz bench clean

all: host

setup:
	@bash tools/setup.sh $(BUILD)

# The interface is built only when a file it is made from changed, and dist/
# takes only the files that came out different, so the host relinks only then.
# Folders count too: their times change when a file is added or removed.
INTERFACE_INPUTS := $(shell find interface tests/e2e -mindepth 1) package-lock.json tsconfig.json vite.config.ts
$(BUILD)/interface.stamp: $(wildcard $(INTERFACE_INPUTS))
	npx tsc --noEmit -p .
	npx vite build --logLevel warn --outDir $(abspath $(BUILD))/interface --emptyOutDir
	node tools/sync-folder.mjs $(BUILD)/interface dist
	@touch $@

interface: setup
	@$(MAKE) --no-print-directory $(BUILD)/interface.stamp

# Named options: a cache left by an older build cannot turn the tests off or
# embed another page.
configure: interface
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUILLMAR_TESTS=ON -DQUILLMAR_DIST_DIR=$(CURDIR)/dist > /dev/null

host: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target quillmar
	./$(BUILD)/quillmar

package: host
	bash tools/package.sh $(BUILD)

test: host
	$(MAKE) --no-print-directory test-host test-interface test-e2e test-desktop

test-host:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

test-interface:
	node tools/check-imports.mjs
	npx vitest run

test-e2e:
	npx vitest run -c vitest.e2e.config.ts

# The smoke test and the WebDriver suites start displays of their own.
test-desktop:
	tests/desktop/smoke.sh $(BUILD)/quillmar $(BUILD)/desktop-smoke
	QUILLMAR_BINARY=$(abspath $(BUILD))/quillmar npx vitest run -c vitest.desktop.config.ts

fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUILLMAR_FUZZ=ON -DQUILLMAR_TESTS=OFF -DQUILLMAR_SQLITE_DIR=$(SQLITE_DIR) > /dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	sh tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every benchmark runs, also after one fails; the failed ones are named at the end.
bench: interface
	@failed=""; for script in bench/*/run.sh; do echo "== $$script"; JOBS=$(JOBS) QUILLMAR_SQLITE_DIR=$(SQLITE_DIR) \
	  bash "$$script" $(abspath $(BENCH_BUILD)) || failed="$$failed $$script"; done; \
	if [ -n "$$failed" ]; then echo "failed:$$failed"; exit 1; fi

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) dist
