/* The least a listing of a game's tracks needs, with the system's own calls:
 * the tracks folder listed once, each track folder listed once (a loose
 * "sunny.pcx" in any letter case wins over the archive's member, and the
 * archive NAME.dat is found in any letter case), then each archive's
 * directory and the palette's 768 bytes read, and the palette compared with
 * the reference at its required entries. It prints the number of tracks
 * that conform and of those read.
 *
 *     corvane_minimal_reader GAMEDIR REFERENCE
 *
 * REFERENCE holds 1024 bytes: the reference's 256 colours as red, green,
 * blue, then one byte per entry, not 0 where the entry must match
 * (corvane_bench --make-game writes it beside the tracks folder). */

#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

enum { kEntrySize = 27, kPaletteSize = 768 };

static unsigned char reference[1024];

/* Calls visit(name, context) for every entry of the directory; -1 when it
 * cannot be listed. */
static int listDirectory(const char* path, void (*visit)(const char*, unsigned char, void*), void* context)
{
    const int descriptor = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    char buffer[16384] __attribute__((aligned(8)));
    for (;;) {
        const ssize_t got = getdents64(descriptor, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const struct dirent64* entry = (const struct dirent64*)(buffer + at);
            visit(entry->d_name, entry->d_type, context);
            at += entry->d_reclen;
        }
    }
    close(descriptor);
    return 0;
}

/* What the listing of one track folder found. */
struct TrackFolder {
    const char* archiveWanted;
    char archive[256];
    char palette[256];
};

/* Keeps the name when it equals wanted ignoring case: the name as written
 * first, else the first in byte order. */
static void keepMatch(char* kept, const char* name, const char* wanted)
{
    if (strcasecmp(name, wanted) != 0 || strcmp(kept, wanted) == 0)
        return;
    if (kept[0] == 0 || strcmp(name, wanted) == 0 || strcmp(name, kept) < 0)
        snprintf(kept, 256, "%s", name);
}

static void visitTrackFile(const char* name, unsigned char type, void* context)
{
    (void)type;
    struct TrackFolder* folder = context;
    keepMatch(folder->archive, name, folder->archiveWanted);
    keepMatch(folder->palette, name, "sunny.pcx");
}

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

/* The palette's bytes from the loose file (its last 768 bytes) or the
 * archive's SUNNY.PCX member; 0 when there is none or it cannot be read. */
static int readPalette(const char* track, const struct TrackFolder* folder, unsigned char* palette)
{
    char path[8192 + 512];
    if (folder->palette[0] != 0) {
        snprintf(path, sizeof path, "%s/%s", track, folder->palette);
        const int file = open(path, O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return 0;
        const off_t end = lseek(file, 0, SEEK_END);
        const int read = end >= kPaletteSize && pread(file, palette, kPaletteSize, end - kPaletteSize) == kPaletteSize;
        close(file);
        return read;
    }
    if (folder->archive[0] == 0)
        return 0;
    snprintf(path, sizeof path, "%s/%s", track, folder->archive);
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    static unsigned char directory[2 + 65535 * kEntrySize];
    int found = 0;
    ssize_t got = pread(file, directory, 8192, 0);
    if (got >= 2) {
        const size_t size = 2 + (size_t)(directory[0] | directory[1] << 8) * kEntrySize;
        if ((size_t)got < size && pread(file, directory + got, size - (size_t)got, got) == (ssize_t)(size - (size_t)got))
            got = (ssize_t)size;
        for (size_t at = 2; at + kEntrySize <= (size_t)got && at < size; at += kEntrySize) {
            const unsigned char* entry = directory + at;
            if (strncasecmp((const char*)entry + 10, "SUNNY.PCX", 10) != 0)
                continue;
            const uint32_t length = u32(entry + 2);
            const uint32_t offset = u32(entry + 23);
            found = length >= kPaletteSize &&
                    pread(file, palette, kPaletteSize, (off_t)offset + length - kPaletteSize) == kPaletteSize;
            break;
        }
    }
    close(file);
    return found;
}

struct Game {
    const char* tracks;
    unsigned read;
    unsigned ok;
};

static void visitTrack(const char* name, unsigned char type, void* context)
{
    struct Game* game = context;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0 || (type != DT_DIR && type != DT_UNKNOWN))
        return;
    char track[8192];
    char archive[300];
    snprintf(track, sizeof track, "%s/%s", game->tracks, name);
    snprintf(archive, sizeof archive, "%s.dat", name);
    struct TrackFolder folder = {archive, "", ""};
    if (listDirectory(track, visitTrackFile, &folder) != 0)
        return;
    unsigned char palette[kPaletteSize];
    if (!readPalette(track, &folder, palette))
        return;
    ++game->read;
    game->ok += (unsigned)conforms(palette);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: corvane_minimal_reader GAMEDIR REFERENCE\n");
        return 2;
    }
    FILE* file = fopen(argv[2], "rb");
    if (file == NULL || fread(reference, 1, sizeof reference, file) != sizeof reference) {
        fprintf(stderr, "corvane_minimal_reader: cannot read %s\n", argv[2]);
        return 1;
    }
    fclose(file);
    char tracks[8192];
    snprintf(tracks, sizeof tracks, "%s/tracks", argv[1]);
    struct Game game = {tracks, 0, 0};
    if (listDirectory(tracks, visitTrack, &game) != 0) {
        fprintf(stderr, "corvane_minimal_reader: cannot list %s\n", tracks);
        return 1;
    }
    printf("%u of %u conform\n", game.ok, game.read);
    return 0;
}
