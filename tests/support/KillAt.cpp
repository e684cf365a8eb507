// Loaded with LD_PRELOAD into a program under test, this library kills the
// program (SIGKILL, as a power cut or "kill -9" would) just before its N-th
// change to the file system, N taken from VEKORA_KILL_AT. The changes counted
// are the calls that make, name, remove or flush files and folders; the
// writing of file contents in between is not counted. Without VEKORA_KILL_AT
// the program runs as usual. A run's changes come in the same order every
// time, so each N stops it at the same moment in every run.
//
// With VEKORA_STOP_AT the program stops itself (SIGSTOP) just before that
// change instead, holding whatever it holds, until a SIGCONT lets it go on:
// a test runs other programs beside it at a chosen moment.
//
// With VEKORA_KILL_COUNT naming a file, the number of changes the program
// made is written there when it ends normally.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<long> changes{0};
long killAt = -1;
long stopAt = -1;

void Count()
{
    const long change = ++changes;
    if (change == killAt)
        ::kill(::getpid(), SIGKILL);
    if (change == stopAt)
        ::kill(::getpid(), SIGSTOP);
}

template <typename TFunction>
TFunction Next(const char* name)
{
    return reinterpret_cast<TFunction>(::dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void Start()
{
    if (const char* at = std::getenv("VEKORA_KILL_AT"))
        killAt = std::atol(at);
    if (const char* at = std::getenv("VEKORA_STOP_AT"))
        stopAt = std::atol(at);
}

__attribute__((destructor)) void Finish()
{
    if (const char* file = std::getenv("VEKORA_KILL_COUNT")) {
        if (FILE* out = std::fopen(file, "w")) {
            std::fprintf(out, "%ld\n", changes.load());
            std::fclose(out);
        }
    }
}

} // namespace

extern "C" {

int rename(const char* from, const char* to)
{
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    Count();
    return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    Count();
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    Count();
    return next(fromDir, from, toDir, to, flags);
}

int unlink(const char* path)
{
    static const auto next = Next<int (*)(const char*)>("unlink");
    Count();
    return next(path);
}

int unlinkat(int dir, const char* path, int flags)
{
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    Count();
    return next(dir, path, flags);
}

int rmdir(const char* path)
{
    static const auto next = Next<int (*)(const char*)>("rmdir");
    Count();
    return next(path);
}

int mkdir(const char* path, mode_t mode)
{
    static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
    Count();
    return next(path, mode);
}

int symlink(const char* target, const char* path)
{
    static const auto next = Next<int (*)(const char*, const char*)>("symlink");
    Count();
    return next(target, path);
}

int link(const char* target, const char* path)
{
    static const auto next = Next<int (*)(const char*, const char*)>("link");
    Count();
    return next(target, path);
}

int fsync(int handle)
{
    static const auto next = Next<int (*)(int)>("fsync");
    Count();
    return next(handle);
}

int fdatasync(int handle)
{
    static const auto next = Next<int (*)(int)>("fdatasync");
    Count();
    return next(handle);
}

int ftruncate(int handle, off_t length)
{
    static const auto next = Next<int (*)(int, off_t)>("ftruncate");
    Count();
    return next(handle, length);
}

} // extern "C"
