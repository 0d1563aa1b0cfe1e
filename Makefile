# Everything a fresh Debian machine needs goes through these targets; each installs
# missing packages first.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps configure build run test bench fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p ledgers
	@cd ledgers && ../$(BUILD)/tallymore

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
