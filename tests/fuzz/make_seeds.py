#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into OUTDIR/<target>/: small files of each kind,
good and damaged, including the hand-made files that once found faults. The real MIDI files of
TESTDATA, when given, seed the MIDI readers too."""

import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile


def be(value, length):
    return value.to_bytes(length, "big")


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def midi_chunk(ident, body):
    return ident + be(len(body), 4) + body


def midi_file(tracks, division=96, fmt=1):
    return midi_chunk(b"MThd", be(fmt, 2) + be(len(tracks), 2) + be(division, 2)) + b"".join(
        midi_chunk(b"MTrk", t) for t in tracks)


END_OF_TRACK = b"\x00\xFF\x2F\x00"


def midi_seeds():
    song = (b"\x00\xFF\x51\x03\x07\xA1\x20" + b"\x00\xFF\x58\x04\x04\x02\x18\x08"
            + b"\x00\xF0\x05\x7E\x7F\x09\x01\xF7" + b"\x00\xFF\x05\x03Hel" + b"\x00\x90\x3C\x64"
            + b"\x60\x3C\x00" + b"\x00\xC0\x05" + b"\x00\xFF\x01\x04lo\xE9!" + b"\x81\x00\x80\x40\x00" + END_OF_TRACK)
    slowest = b"\x00\xFF\x51\x03\xFF\xFF\xFF" + b"".join(vlq(0x0FFFFFFF) + b"\x90\x3C\x64" for _ in range(64))
    return {
        "format0.mid": midi_file([song], fmt=0),
        "two_tracks.mid": midi_file([b"\x00\xFF\x51\x03\x0F\x42\x40" + END_OF_TRACK, song], division=480),
        "foreign_chunk.mid": midi_file([song]) + midi_chunk(b"XFIH", b"data") + b"trailing",
        # One tick per quarter note at the slowest tempo with the longest deltas: far past a day.
        "slowest_longest.mid": midi_file([slowest + END_OF_TRACK], division=1, fmt=0),
        "track_longer_than_file.mid": midi_chunk(b"MThd", be(0, 2) + be(1, 2) + be(96, 2)) + b"MTrk\x06\x40\x00\x00"
                                      + b"\x00\x90\x3C\x64\x00\x80",
        "endless_delta.mid": midi_file([b"\xFF\xFF\xFF\xFF\xFF\x90\x3C\x64"]),
        "lengths_ffffffff.mid": b"MThd\xFF\xFF\xFF\xFF\x00\x00\x00\x01\x00\x60",
        "empty.mid": b"",
    }


def id3v1(title=b"Title", genre=12, comment=b"Comment"):
    return b"TAG" + title.ljust(30, b" ") + b"Artist".ljust(30, b" ") + b"Album".ljust(30, b" ") + b"2024" \
        + comment.ljust(30, b" ") + bytes([genre])


def lyrics3(fields):
    body = b"LYRICSBEGIN" + b"".join(ident + str(len(data)).zfill(5).encode() + data for ident, data in fields)
    return body + str(len(body)).zfill(6).encode() + b"LYRICS200"


def synchsafe(size):
    return bytes((size >> shift) & 0x7F for shift in (21, 14, 7, 0))


def id3v2(version, frames, footer=False):
    fields = bytes([version, 0, 0x10 if footer else 0]) + synchsafe(len(frames))
    return b"ID3" + fields + frames + (b"3DI" + fields if footer else b"")


def id3v2_text(text):  # an ID3v2.3 frame in UTF-16 behind the byte-order mark FF FE
    body = b"\x01" + "\ufeff".encode("utf-16-le") + text.encode("utf-16-le")
    return b"TIT2" + struct.pack(">I", len(body)) + b"\x00\x00" + body


def mp3_seeds():
    frame = b"\xFF\xFB\x90\x64" + bytes(413)  # MPEG 1 layer 3, 128 kbit/s, 44100 Hz
    block = lyrics3([(b"IND", b"11"), (b"LYR", b"[00:01]Ciao\r\n[00:02]Perch\xE9")])
    return {
        "id3v2_3.mp3": id3v2(3, id3v2_text("Title")) + frame * 3 + block + id3v1(),
        "id3v2_4_footer.mp3": id3v2(4, id3v2_text("Title"), footer=True) + frame * 3 + id3v1(),
        "id3v2_back_to_back.mp3": id3v2(4, b"", footer=True) + id3v2(3, id3v2_text("Title")) + frame * 3,
        "id3v2_size_past_end.mp3": b"ID3\x03\x00\x00\x7F\x7F\x7F\x7F" + frame * 3,
        "no_tags.mp3": frame * 3,
        "id3v1.mp3": frame * 3 + id3v1(),
        "lyrics3_and_id3v1.mp3": frame * 3 + block + id3v1(),
        "lyrics3_only.mp3": frame * 3 + block,
        "id3v11_track.mp3": frame * 3 + id3v1(comment=b"my comment".ljust(28, b"\0") + b"\0\x07"),
        "zero_inside_texts.mp3": frame * 3 + id3v1(title=b"Song\0old title", comment=b"Hi\0old comment"),
        "stacked_lyrics3.mp3": frame * 3 + lyrics3([(b"LYR", b"older words")]) + block + id3v1(),
        "lyrics3_size_999999.mp3": frame + b"LYRICSBEGIN" + b"999999LYRICS200" + id3v1(),
        "empty.mp3": b"",
    }


def riff_chunk(ident, body, size=None):
    return ident + struct.pack("<I", len(body) if size is None else size) + body + (b"\x00" if len(body) % 2 else b"")


def wav_seeds():
    fmt = riff_chunk(b"fmt ", struct.pack("<HHIIHH", 1, 2, 44100, 44100 * 4, 4, 16))
    samples = b"".join(struct.pack("<hh", i * 300, -i * 300) for i in range(100))

    def riff(chunks):
        return b"RIFF" + struct.pack("<I", len(chunks) + 4) + b"WAVE" + chunks

    return {
        "plain.wav": riff(fmt + riff_chunk(b"data", samples)),
        "junk_chunks_first.wav": riff(riff_chunk(b"junk", b"") * 50 + riff_chunk(b"LIST", b"odd") + fmt
                                      + riff_chunk(b"data", samples)),
        "data_before_format.wav": riff(riff_chunk(b"data", samples) + fmt),
        "data_size_beyond_file.wav": riff(fmt + riff_chunk(b"data", samples, size=0xFFFFFFFF)),
        "mono_8bit.wav": riff(riff_chunk(b"fmt ", struct.pack("<HHIIHH", 1, 1, 8000, 8000, 1, 8))
                              + riff_chunk(b"data", b"\x80" * 64)),
        "empty.wav": b"",
    }


def sf2_seeds():
    def sub(ident, body):
        return riff_chunk(ident, body)

    def lst(kind, body):
        return sub(b"LIST", kind + body)

    info = lst(b"INFO", sub(b"ifil", struct.pack("<HH", 2, 1)) + sub(b"INAM", b"Tiny font\x00")
               + sub(b"ICOP", b"Nobody\x00\x00") + sub(b"isng", b"EMU8000\x00"))
    sdta = lst(b"sdta", sub(b"smpl", bytes(200)))

    def phdr(name, number, bank, bag):
        return name.ljust(20, b"\x00") + struct.pack("<HHHIII", number, bank, bag, 0, 0, 0)

    records = [
        (b"phdr", phdr(b"Piano", 0, 0, 0) + phdr(b"Drums", 0, 128, 1) + phdr(b"EOP", 0, 0, 2)),
        (b"pbag", struct.pack("<HH", 0, 0) * 3), (b"pmod", bytes(10)), (b"pgen", struct.pack("<HH", 41, 0) * 2 + bytes(4)),
        (b"inst", b"Inst".ljust(20, b"\x00") + struct.pack("<H", 0) + b"EOI".ljust(20, b"\x00") + struct.pack("<H", 1)),
        (b"ibag", struct.pack("<HH", 0, 0) * 2), (b"imod", bytes(10)), (b"igen", struct.pack("<HH", 53, 0) + bytes(4)),
        (b"shdr", b"Sample".ljust(20, b"\x00") + struct.pack("<IIIIIBbHH", 0, 50, 10, 40, 44100, 60, 0, 0, 1)
         + b"EOS".ljust(20, b"\x00") + bytes(26)),
    ]
    pdta = lst(b"pdta", b"".join(sub(ident, body) for ident, body in records))
    body = b"sfbk" + info + sdta + pdta
    font = b"RIFF" + struct.pack("<I", len(body)) + body
    return {"tiny.sf2": font, "cut.sf2": font[: len(font) // 2], "longer_than_riff.sf2": font + b"xx", "empty.sf2": b""}


def settings_seeds():
    return {
        "written.txt": b'"OK","/prog/Chorium.sf2",44100,""\r\n',
        "commas.txt": b'"OK","/a, b/x,y.sf2",48000,"/c,d"\r\n',
        "unquoted.txt": b"ok , /a.sf2 ,96000, /f\n",
        "rate_nan.txt": b'"OK","/a.sf2",nan,"/f"\r\n',
        "rate_huge.txt": b'"OK","/a.sf2",1e300,"/f"\r\n',
        "unclosed_quote.txt": b'"OK,"/a.sf2',
    }


def song_text_seeds():
    return {
        "ascii.txt": b"Twinkle, twinkle",
        "windows1252.txt": b"Perch\xE9 \x80 \x81\x8D\x8F\x90\x9D",
        "utf8.txt": "Perché € 星".encode(),
        "broken_utf8.txt": b"Perch\xC3",
    }


def media_seeds():
    """Short sounds made by sox and lame (scripts/install-deps.sh installs both): MP3 files at
    each MPEG version's rates, constant and variable bit rate, mono and stereo, joined end to end
    as `cat` joins them, and the sound in other containers."""
    with tempfile.TemporaryDirectory() as folder:
        work = pathlib.Path(folder)

        def sox(name, *arguments, channels=2, rate=44100, seconds=0.25):
            path = work / name
            subprocess.run(["sox", "--no-dither", "-n", "-r", str(rate), "-c", str(channels), *arguments, str(path),
                            "synth", str(seconds), "sine", "300-3000", "vol", "0.5"], check=True)
            return path.read_bytes()

        sweep = sox("sweep.wav", "-b", "16")

        def lame(*arguments):
            path = work / "out.mp3"
            subprocess.run(["lame", "--quiet", *arguments, str(work / "sweep.wav"), str(path)], check=True)
            return path.read_bytes()

        mp3 = {
            "cbr128_stereo_44k.mp3": lame("-b", "128"),
            "cbr32_mono_22k.mp3": lame("--resample", "22.05", "-b", "32", "-m", "m"),
            "cbr16_mono_8k.mp3": lame("--resample", "8", "-b", "16", "-m", "m"),
            "vbr_stereo_48k.mp3": lame("--resample", "48", "-V", "4"),
            "vbr_joint_32k.mp3": lame("--resample", "32", "-V", "7", "-m", "j"),
            "cbr_without_info_header.mp3": lame("-t", "-b", "96"),
            "id3_tags.mp3": lame("-b", "64", "--add-id3v2", "--tt", "Title", "--ta", "Artist"),
        }
        joined = {
            "joined_stereo_then_mono.mp3": mp3["cbr128_stereo_44k.mp3"] + mp3["cbr32_mono_22k.mp3"],
            "joined_mono_then_stereo.mp3": mp3["cbr32_mono_22k.mp3"] + mp3["cbr128_stereo_44k.mp3"],
            "joined_44k_then_22k_then_8k.mp3": mp3["cbr128_stereo_44k.mp3"] + mp3["cbr32_mono_22k.mp3"]
                                               + mp3["cbr16_mono_8k.mp3"],
            "joined_8k_then_48k.mp3": mp3["cbr16_mono_8k.mp3"] + mp3["vbr_stereo_48k.mp3"],
            "joined_across_garbage.mp3": mp3["vbr_joint_32k.mp3"] + b"\xFF\xFB" * 50 + mp3["id3_tags.mp3"],
            "cut_in_a_frame.mp3": mp3["cbr128_stereo_44k.mp3"][: len(mp3["cbr128_stereo_44k.mp3"]) // 2 + 7],
        }
        others = {
            "pcm16_stereo_44k.wav": sweep,
            "pcm8_mono_8k.wav": sox("b.wav", "-b", "8", channels=1, rate=8000),
            "float_mono_48k.wav": sox("c.wav", "-e", "floating-point", "-b", "32", channels=1, rate=48000),
            "ima_adpcm_mono_22k.wav": sox("d.wav", "-e", "ima-adpcm", channels=1, rate=22050),
            "pcm16_stereo_32k.aiff": sox("e.aiff", "-b", "16", rate=32000),
            # FLAC files of a single frame: the encoder's block outlasts the sound.
            "mono_11k.flac": sox("f.flac", channels=1, rate=11025),
            "one_frame_stereo_44k.flac": sox("h.flac", seconds=0.05),
            "vorbis_stereo_44k.ogg": sox("g.ogg"),
        }

        # Plucked strings, whose attacks make encoders switch block sizes: containers count such
        # packets short, and every frame they decode to must still be played.
        plucks = work / "plucks.wav"
        subprocess.run(["sox", "--no-dither", "-n", "-r", "44100", "-c", "2", "-b", "16", str(plucks),
                        "synth", "0.5", "pluck", "C3", "pluck", "G3", "tremolo", "6", "100", "vol", "0.5"], check=True)

        def encoded(name, *arguments, tool="ffmpeg"):
            path = work / name
            command = ["sox", str(plucks), str(path)] if tool == "sox" else \
                ["ffmpeg", "-v", "error", "-i", str(plucks), *arguments, str(path)]
            subprocess.run(command, check=True)
            return path.read_bytes()

        plucked = {
            "plucks_vorbis_by_sox.ogg": encoded("p1.ogg", tool="sox"),
            "plucks_vorbis.ogg": encoded("p2.ogg", "-c:a", "libvorbis"),
            "plucks_vorbis.mka": encoded("p3.mka", "-c:a", "libvorbis"),
            "plucks_opus.opus": encoded("p4.opus", "-c:a", "libopus"),
            "plucks_opus.webm": encoded("p5.webm", "-c:a", "libopus"),
            "plucks_wma2.wma": encoded("p6.wma", "-c:a", "wmav2"),
            "plucks_aac.m4a": encoded("p7.m4a", "-c:a", "aac"),
            "plucks_mp2.mp2": encoded("p8.mp2", "-c:a", "mp2"),
            "plucks_ac3.ac3": encoded("p9.ac3", "-c:a", "ac3", "-b:a", "96k"),
            "plucks_eac3.eac3": encoded("p10.eac3", "-c:a", "eac3", "-b:a", "96k"),
        }
        return {**mp3, **joined, **others, **plucked, "empty.mp3": b""}


def number_box_seeds():
    # First byte: bit 0 hexadecimal, bit 1 the 32-bit time field.
    texts = {"decimal": (0, b"480"), "fraction": (0, b"-2.5"), "exponent": (2, b"1.5E3"), "prefixed_hex": (0, b"&HFFFF"),
             "octal": (2, b"&O777"), "huge": (0, b"2.5e31"), "huge_negative": (2, b"-1e20"), "past_int64": (2, b"1e19"),
             "hex": (1, b"1E0"), "hex_time": (3, b"FFFFFFFF"), "blanks": (0, b" 4 8\t0\n")}
    return {name + ".txt": bytes([mode]) + text for name, (mode, text) in texts.items()}


def lrc_marks_seeds():
    def marks(*pairs):  # (seconds since the mark before, text bytes)
        return b"\x00".join(bytes([delta]) + text for delta, text in pairs)

    return {
        "karaoke.bin": marks((0, b"@KMIDI KARAOKE"), (1, b"\\Twin"), (1, b"kle "), (2, b"/lit|"), (1, b"tle"), (70, b"/star")),
        "breaks_inside.bin": marks((4, b"One\r\n FUCHES,"), (1, b"kle\r"), (1, b"\nstar\r\n"), (2, b"\r"), (1, b"/How")),
        "utf8_and_1252.bin": marks((3, "Perché".encode()), (1, b"/caf\xE9 \xDF"), (1, b"")),
    }


def file_name_seeds():
    return {
        "dash_form.txt": b"/Music/Artist/01 - Song.mp3",
        "parenthesis.txt": b"/x/(Artist) Title - Album.mp3",
        "underscores.txt": b"/a/_b_/My_Song",
        "point_in_folder.txt": b"/Music/Artist.Name/Track One",
        "deep.txt": b"/Singer/05/" + b"x/" * 1998 + b"Song Name.mp3",
        # A run of digits that is no number: a backtracking number pattern takes its square.
        "long_digit_run.txt": b"/x/" + b"1" * 32000 + b"x y.mp3",
    }


def channel_scan_seeds():
    # Controllers of channel 2: pan 0 then 64, reverb and chorus, one under running status, and a
    # note-on byte inside a lyric.
    mixer = (b"\x00\xB2\x0A\x00" + b"\x00\x0A\x40" + b"\x00\xB2\x5B\x28" + b"\x00\xB2\x5D\x7F"
             + b"\x00\xC2\x18" + b"\x00\xB2\x07\x64" + b"\x00\x92\x3C\x64" + b"\x00\xFF\x05\x01\x95"
             + b"\x60\x82\x3C\x00" + END_OF_TRACK)
    return {**midi_seeds(), "mixer.mid": midi_file([mixer]), "mixer_cut.mid": midi_file([mixer])[:-6]}


def midi_words(path):
    """(seconds, text) of the lyric and text events of a MIDI file, at a steady 120 beats a minute."""
    data = path.read_bytes()
    division = int.from_bytes(data[12:14], "big") or 96
    words = []
    at = 14
    while at + 8 <= len(data):
        ident, size = data[at:at + 4], int.from_bytes(data[at + 4:at + 8], "big")
        track, at = data[at + 8:at + 8 + size], at + 8 + size
        if ident != b"MTrk":
            continue

        def number(i):
            value = 0
            while i < len(track):
                value, i = (value << 7) | (track[i] & 0x7F), i + 1
                if track[i - 1] < 0x80:
                    break
            return value, i

        i, tick, status = 0, 0, 0
        while i < len(track):
            delta, i = number(i)
            tick += delta
            if i >= len(track):
                break
            if track[i] == 0xFF and i + 1 < len(track):
                kind = track[i + 1]
                length, i = number(i + 2)
                if kind in (1, 5) and not track[i:i + 1] == b"@":
                    words.append((tick / division / 2, track[i:i + length]))
                i += length
            elif track[i] in (0xF0, 0xF7):
                length, i = number(i + 1)
                i += length
            else:
                if track[i] & 0x80:
                    status, i = track[i], i + 1
                i += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
    return sorted(words, key=lambda word: word[0])


def lrc_lines(words):
    """The words as lyric lines, a new one at each "/" or "\\" mark, each with its first word's time."""
    lines = []
    for seconds, text in words:
        if not lines or text[:1] in (b"/", b"\\"):
            lines.append([seconds, b""])
        lines[-1][1] += text.lstrip(b"/\\")
    return [(seconds, text.strip()) for seconds, text in lines if text.strip()]


def tag(seconds):
    return b"[%02d:%02d]" % (seconds // 60, seconds % 60)


def lyric_rows_seeds(real_songs):
    """Lyrics files and Lyrics3 lyrics: those of the real songs as LRC and as plain words, a
    chorus tagged at each time it is sung, and hand-made lines that break the tag form."""
    seeds = {
        "chorus.lrc": b"[00:10][01:20][02:30]Twinkle twinkle\r\n[00:15]How I wonder\r\n[01:00:05]Late\r\n",
        "sections.txt": b"[Chorus]\r\n[00:05][ab]Words\r\n[1:05]m:ss\r\n[00:12 never closed\r\nx]y[00:01]\r\n",
        "many_empty_tags.txt": b"[]" * 300 + b"a" * 600 + b"\r\n",
        "windows1252.lrc": b"[00:01]Perch\xE9\r[00:02]caf\xE9\n[00:03]\xDF",
        # As the editor saves lines stamped one by one: no line break after the last.
        "no_final_break.lrc": b"[00:05]Alpha line one\r\n[00:10]Beta line two\r\n[00:15]Gamma line three",
    }
    for path in real_songs:
        lines = lrc_lines(midi_words(path))
        if not lines:
            continue
        seeds[path.stem + ".lrc"] = b"".join(tag(int(seconds)) + text + b"\r\n" for seconds, text in lines)
        seeds[path.stem + ".txt"] = b"\r\n".join(text for _, text in lines)
        # A line sung again keeps one text, tagged at each time.
        times = {}
        for seconds, text in lines:
            times.setdefault(text, []).append(int(seconds))
        seeds[path.stem + "_repeats.lrc"] = b"".join(
            b"".join(tag(seconds) for seconds in each) + text + b"\r\n" for text, each in times.items())
    return seeds


def main():
    out = pathlib.Path(sys.argv[1])
    testdata = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
    real_midi = sorted(testdata.glob("*.mid")) + sorted(testdata.glob("*.kar")) if testdata and testdata.is_dir() else []
    targets = {
        "smf_read_fuzz": midi_seeds(),
        "midifile_document_fuzz": midi_seeds(),
        "mp3_tags_fuzz": mp3_seeds(),
        "wav_reader_fuzz": wav_seeds(),
        "soundfont_header_fuzz": sf2_seeds(),
        "settings_line_fuzz": settings_seeds(),
        "song_text_fuzz": song_text_seeds(),
        "media_decoder_fuzz": media_seeds(),
        "number_box_fuzz": number_box_seeds(),
        "lrc_marks_fuzz": lrc_marks_seeds(),
        "file_name_fuzz": file_name_seeds(),
        "midi_song_fuzz": midi_seeds(),
        "format0_fuzz": midi_seeds(),
        "channel_scan_fuzz": channel_scan_seeds(),
        "lyric_rows_fuzz": lyric_rows_seeds(real_midi),
    }
    for target, seeds in targets.items():
        folder = out / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, content in seeds.items():
            (folder / name).write_bytes(content)
        if target in ("smf_read_fuzz", "midifile_document_fuzz", "midi_song_fuzz", "format0_fuzz",
                      "channel_scan_fuzz"):
            for path in real_midi:
                shutil.copyfile(path, folder / path.name)


if __name__ == "__main__":
    main()
