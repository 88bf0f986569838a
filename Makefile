# make run: install what is missing, build, start the application.
# make test: the same set-up, then every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup interface host run test test-host test-interface test-e2e test-desktop test-fuzz bench clean

all: host

setup:
	@bash tools/setup.sh $(BUILD)

interface: setup
	npx tsc --noEmit -p .
	npx vite build --logLevel warn

host: interface
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: host
	./$(BUILD)/quillmar

test: host
	$(MAKE) --no-print-directory test-host test-interface test-e2e test-desktop test-fuzz

test-host:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

test-interface:
	npx vitest run

test-e2e:
	npx vitest run -c vitest.e2e.config.ts

# The smoke test and the WebDriver suites start displays of their own.
test-desktop:
	tests/desktop/smoke.sh $(BUILD)/quillmar $(BUILD)/desktop-smoke
	QUILLMAR_BINARY=$(abspath $(BUILD))/quillmar npx vitest run -c vitest.desktop.config.ts

test-fuzz:
	@for script in tests/fuzz/*/run.sh; do if [ -f "$$script" ]; then bash "$$script" $(BUILD) || exit 1; fi; done

bench: host
	@for script in bench/*/run.sh; do if [ -f "$$script" ]; then echo "== $$script"; bash "$$script" $(BUILD) || exit 1; fi; done

clean:
	rm -rf $(BUILD) dist
