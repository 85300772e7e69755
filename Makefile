# make run   installs what is missing, builds and starts Lumorith
# make test  installs what is missing, builds and runs every test
#            (the release build, then the sanitizer build)
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-san bench clean

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

build-san: deps
	cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_SANITIZE=ON
	cmake --build build-san -j $(JOBS)

run: build
	./build/bin/lumorith

test: build build-san
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-san && UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -E e2e_app

bench: build
	./build/bin/lumorith-bench --effects all

clean:
	rm -rf build build-san
