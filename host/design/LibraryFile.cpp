/*
 * Reads a library file into memory and checks that its ELF headers and the ranges they name fit
 * within it. ReadLibraryFile tests the file first, then its bytes, and turns the first problem
 * found into an EPackageError. The checks run from the outside in, since each one makes the next
 * read possible.
 */
#include "host/design/LibraryFile.h"

#include "host/design/PackageLoader.h"
#include "host/rtl/FileChecks.h"

#include <QFile>

#include <elf.h>

#include <cstring>

namespace {

// The kind of library this host's system loader maps.
constexpr unsigned char HostClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char HostData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
#if defined(__x86_64__)
constexpr Elf64_Half HostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half HostMachine = EM_AARCH64;
#else
#error "the package loader knows no ELF machine number for this processor"
#endif

// A library larger than this is no package.
constexpr qint64 MaxLibrarySize = qint64(1) << 30;

// Whether [offset, offset + size) lies inside a file of `length` bytes.
bool Inside(uint64_t offset, uint64_t size, uint64_t length)
{
    // Subtracting instead of adding avoids overflow with huge values from the file. With offset
    // 90, size 20 and length 100, the first test passes but 20 exceeds the 10 bytes left, so the
    // range is refused.
    return offset <= length && size <= length - offset;
}

// What is wrong with the bytes as a shared object, or empty text.
String LibraryImageProblem(const QByteArray& image)
{
    const auto length = uint64_t(image.size());
    Elf64_Ehdr header;
    if (length < SELFMAG || std::memcmp(image.constData(), ELFMAG, SELFMAG) != 0)
        return QStringLiteral("the file is not a shared library");
    if (length < sizeof header) return QStringLiteral("the file is cut short: its header is incomplete");
    // The header is copied out because the byte array promises no alignment for the structure.
    std::memcpy(&header, image.constData(), sizeof header);
    if (header.e_ident[EI_CLASS] != HostClass || header.e_ident[EI_DATA] != HostData || header.e_type != ET_DYN)
        return QStringLiteral("the file is not a shared library of this host");
    if (header.e_machine != HostMachine)
        return QStringLiteral("the file is a library for another kind of processor (ELF machine %1)")
            .arg(header.e_machine);
    // The loop below steps by the size of Elf64_Phdr, so the file's own entry size must equal it.
    // The count is 16 bits wide, so the 64-bit product cannot overflow.
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 ||
        !Inside(header.e_phoff, uint64_t(header.e_phnum) * sizeof(Elf64_Phdr), length))
        return QStringLiteral("the file is cut short: its program headers are missing");
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, image.constData() + header.e_phoff + uint64_t(i) * sizeof segment, sizeof segment);
        if (!Inside(segment.p_offset, segment.p_filesz, length))
            return QStringLiteral("the file is cut short: segment %1 ends past its end").arg(i);
    }
    // A library without section headers is accepted, as loading works from the program headers.
    if (header.e_shnum > 0 && !Inside(header.e_shoff, uint64_t(header.e_shnum) * header.e_shentsize, length))
        return QStringLiteral("the file is cut short: its section headers are missing");
    return {};
}

} // namespace

QByteArray ReadLibraryFile(const String& fileName)
{
    const auto fail = [&fileName](const String& why) {
        return EPackageError(QStringLiteral("Cannot load package '%1': %2").arg(fileName, why));
    };
    // The size limit is applied before readAll brings the whole file into memory.
    if (const String problem = FileReadProblem(fileName, MaxLibrarySize); !problem.isEmpty()) throw fail(problem);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw fail(file.errorString());
    const QByteArray image = file.readAll();
    // The caller receives the same bytes that were checked, so a file replaced on disk afterwards
    // does not affect them.
    if (const String problem = LibraryImageProblem(image); !problem.isEmpty()) throw fail(problem);
    return image;
}
