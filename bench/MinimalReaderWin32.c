/* The minimal reader of MinimalReader.c with the Win32 wide calls: the
 * tracks folder listed once, each track folder listed once (a loose
 * "sunny.pcx" in any letter case wins over the archive's member), then each
 * archive's directory and the palette's 768 bytes read and compared with the
 * reference. The system matches names without regard to letter case, so the
 * archive is opened by its name as the game spells it.
 *
 *     corvane_minimal_reader.exe GAMEDIR REFERENCE */

#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

/* The reads below place an entry's parts: the length at byte 2, the name at 10, the offset at 23.
   The four bytes of the offset end the entry at 27. */
enum { kEntrySize = 27, kPaletteSize = 768 };

/* 768 bytes of colours, three per index, then 256 flags; a zero flag lets that index differ. */
static unsigned char reference[1024];

/* Little-endian whatever the alignment. Each byte is widened before its shift, since a byte of 128
   or more shifted by 24 would overflow a signed int. */
static uint32_t u32(const unsigned char* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static int conforms(const unsigned char* palette)
{
    for (int i = 0; i < 256; ++i)
        if (reference[768 + i] != 0 && memcmp(palette + 3 * i, reference + 3 * i, 3) != 0)
            return 0;
    return 1;
}

/* Returns the bytes read, which may be fewer than count, or -1 on failure, so callers compare the
   result with the count they need. On a handle opened without FILE_FLAG_OVERLAPPED the call still
   waits, and the structure only supplies the position. */
static int readAt(HANDLE file, uint64_t offset, void* destination, DWORD count)
{
    OVERLAPPED at;
    memset(&at, 0, sizeof at);
    at.Offset = (DWORD)offset;
    at.OffsetHigh = (DWORD)(offset >> 32);
    DWORD got = 0;
    if (!ReadFile(file, destination, count, &got, &at))
        return -1;
    return (int)got;
}

/* Sharing writes and deletion lets the open succeed while another process holds the file for
   either. The caller closes the handle. */
static HANDLE openForReading(const wchar_t* path)
{
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, NULL);
}

/* The palette's bytes from the loose file or the archive's SUNNY.PCX member. */
static int readPalette(const wchar_t* track, const wchar_t* name, const wchar_t* loose, unsigned char* palette)
{
    wchar_t path[32768];
    /* Once a loose file is named it alone decides: if it can't be opened or is too short, the
       archive is not tried. */
    if (loose[0] != 0) {
        swprintf(path, 32768, L"%ls\\%ls", track, loose);
        const HANDLE file = openForReading(path);
        if (file == INVALID_HANDLE_VALUE)
            return 0;
        LARGE_INTEGER size;
        /* The size test comes first so that the subtraction can't go below zero. The palette is
           the file's last 768 bytes: for 1000 bytes the read starts at 232. */
        const int read = GetFileSizeEx(file, &size) && size.QuadPart >= kPaletteSize &&
                         readAt(file, (uint64_t)size.QuadPart - kPaletteSize, palette, kPaletteSize) == kPaletteSize;
        CloseHandle(file);
        return read;
    }
    swprintf(path, 32768, L"%ls\\%ls.dat", track, name);
    const HANDLE file = openForReading(path);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    /* Room for the largest 16-bit count, 1,769,447 bytes, which is more than a default 1 MB stack
       holds; being static, it is shared by all calls. */
    static unsigned char directory[2 + 65535 * kEntrySize];
    int found = 0;
    /* One read of 8192 bytes covers the count and up to 303 entries. A count of 400 needs 10802
       bytes, so a second read fetches the remaining 2610. If that one falls short, got keeps its
       value and only the entries of the first block are searched. */
    int got = readAt(file, 0, directory, 8192);
    if (got >= 2) {
        const int size = 2 + (directory[0] | directory[1] << 8) * kEntrySize;
        if (got < size && readAt(file, (uint64_t)got, directory + got, (DWORD)(size - got)) == size - got)
            got = size;
        for (int at = 2; at + kEntrySize <= got && at < size; at += kEntrySize) {
            const unsigned char* entry = directory + at;
            /* Ten characters take in the terminating zero, so a longer name that merely starts
               with SUNNY.PCX does not match. */
            if (_strnicmp((const char*)entry + 10, "SUNNY.PCX", 10) != 0)
                continue;
            const uint32_t length = u32(entry + 2);
            const uint32_t offset = u32(entry + 23);
            /* The length test keeps the start inside the member, and the 64-bit sum can't wrap.
               Offset 5000 and length 2000 read from 6232. */
            found = length >= kPaletteSize &&
                    readAt(file, (uint64_t)offset + length - kPaletteSize, palette, kPaletteSize) == kPaletteSize;
            break;
        }
    }
    CloseHandle(file);
    return found;
}

/* Exits with 2 for wrong arguments and 1 when the reference or the tracks folder can't be read.
   Otherwise it exits with 0, even if no track conforms. */
int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: corvane_minimal_reader.exe GAMEDIR REFERENCE\n");
        return 2;
    }
    FILE* file = _wfopen(argv[2], L"rb");
    if (file == NULL || fread(reference, 1, sizeof reference, file) != sizeof reference) {
        fprintf(stderr, "corvane_minimal_reader: cannot read the reference\n");
        return 1;
    }
    fclose(file);
    static wchar_t tracks[32768];
    static wchar_t pattern[32768];
    static wchar_t track[32768];
    swprintf(tracks, 32768, L"%ls\\tracks", argv[1]);
    swprintf(pattern, 32768, L"%ls\\*", tracks);
    WIN32_FIND_DATAW entry;
    const HANDLE listing = FindFirstFileW(pattern, &entry);
    if (listing == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "corvane_minimal_reader: cannot list the tracks folder\n");
        return 1;
    }
    unsigned read = 0;
    unsigned ok = 0;
    do {
        /* In a do-while loop, continue goes to the condition, so FindNextFileW still moves to the
           next entry. */
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || wcscmp(entry.cFileName, L".") == 0 ||
            wcscmp(entry.cFileName, L"..") == 0)
            continue;
        swprintf(track, 32768, L"%ls\\%ls", tracks, entry.cFileName);
        /* The outer listing is already open, so its pattern buffer can be used again here. */
        swprintf(pattern, 32768, L"%ls\\*", track);
        wchar_t loose[MAX_PATH] = L"";
        WIN32_FIND_DATAW file;
        const HANDLE files = FindFirstFileW(pattern, &file);
        if (files == INVALID_HANDLE_VALUE)
            continue;
        do {
            /* The exact lower-case name wins and is then never replaced; otherwise the lowest in
               character order does. "SUNNY.PCX" replaces "Sunny.pcx", whatever order the system
               lists them in. */
            if (_wcsicmp(file.cFileName, L"sunny.pcx") == 0 && wcscmp(loose, L"sunny.pcx") != 0 &&
                (loose[0] == 0 || wcscmp(file.cFileName, L"sunny.pcx") == 0 || wcscmp(file.cFileName, loose) < 0))
                wcscpy(loose, file.cFileName);
        } while (FindNextFileW(files, &file));
        FindClose(files);
        unsigned char palette[kPaletteSize];
        /* A track without a readable palette counts in neither total. */
        if (!readPalette(track, entry.cFileName, loose, palette))
            continue;
        ++read;
        ok += (unsigned)conforms(palette);
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    printf("%u of %u conform\n", ok, read);
    return 0;
}
