# The two commands of the README: `make run` and `make test`. Everything else is a helper of those.
JOBS ?= $(shell nproc)
BUILD_RUN ?= build/release
BUILD_TEST ?= build/test
ARGS ?=

PREFIX ?= /usr/local

.PHONY: run test setup build-run build-test assets-run assets-test install package clean

setup:
	@tools/setup

build-run: setup
	cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLIX_TESTS=OFF -DPEBBLIX_BENCH=OFF >/dev/null
	cmake --build $(BUILD_RUN) -j $(JOBS) --target pebblix

assets-run: setup
	tools/assets/build $(BUILD_RUN)/assets

run: build-run assets-run
	$(BUILD_RUN)/app/pebblix --assets $(BUILD_RUN)/assets $(ARGS)

build-test: setup
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DPEBBLIX_SANITIZE=ON -DPEBBLIX_WERROR=ON >/dev/null
	cmake --build $(BUILD_TEST) -j $(JOBS)

assets-test: setup
	tools/assets/build $(BUILD_TEST)/assets

test: build-test assets-test
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS) --timeout 600
	tools/ci-checks $(BUILD_TEST)

# A desktop install of the release build (program, assets, desktop entry, icons, metadata).
install: build-run assets-run
	cmake --build $(BUILD_RUN) -j $(JOBS) --target pebblix_icons
	cmake --install $(BUILD_RUN) --prefix $(PREFIX) --strip

# A Debian package of the same files, in $(BUILD_RUN).
package: build-run assets-run
	cmake --build $(BUILD_RUN) -j $(JOBS) --target pebblix_icons
	cd $(BUILD_RUN) && cpack -G DEB

clean:
	rm -rf build
