# Entry points; CMakePresets.json holds the build settings.
.PHONY: deps test test-default test-asan bench clean
JOBS ?= $(shell nproc)

deps:
	bash scripts/install-deps.sh

test: deps
	$(MAKE) test-default test-asan

test-default:
	cmake --preset default
	cmake --build --preset default
	ctest --preset default -j $(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	./build/bench/bench/zyrplan-bench

clean:
	rm -rf build
