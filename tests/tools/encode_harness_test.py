#!/usr/bin/python3
# Runs orvo-encode-harness and checks the FLV files it writes with ffprobe:
# stream facts, pacing at several render rates, two outputs of one encoder,
# key frames of synchronised encoders, and the constant bit rate.
# Usage: encode_harness_test.py <path of orvo-encode-harness>

import json
import subprocess
import sys
import tempfile

HARNESS = sys.argv[1]
SECONDS = 10
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    else:
        print("ok: " + message)


def run(out_dir, *args):
    result = subprocess.run([HARNESS, "--out-dir=" + out_dir, "--seconds=%d" % SECONDS] + list(args),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if result.returncode != 0:
        print(result.stderr[-4000:])
    check(result.returncode == 0, "harness %s exits with 0" % " ".join(args))


def probe(path, *args):
    output = subprocess.run(["ffprobe", "-v", "error", "-of", "json"] + list(args) + [path],
                            stdout=subprocess.PIPE, check=True, text=True).stdout
    return json.loads(output)


def streams(path):
    return {s["codec_type"]: s for s in probe(path, "-show_streams")["streams"]}


def video_packets(path):
    return probe(path, "-select_streams", "v", "-show_packets", "-show_data_hash", "MD5")["packets"]


def key_times(path):
    return [p["pts_time"] for p in video_packets(path) if "K" in p["flags"]]


with tempfile.TemporaryDirectory() as fast, tempfile.TemporaryDirectory() as slow, \
        tempfile.TemporaryDirectory() as synced:
    # Rendering faster than the encoder, into two outputs of one encoder.
    run(fast, "--render-fps=60", "--outputs=2", "--bitrate=4000000")
    first = fast + "/out-0.flv"
    found = streams(first)
    video, audio = found.get("video", {}), found.get("audio", {})
    check(video.get("codec_name") == "h264", "video is h264")
    check(video.get("profile") == "High", "video is High profile (%s)" % video.get("profile"))
    check((video.get("width"), video.get("height")) == (1280, 720), "video is 1280x720")
    check(video.get("r_frame_rate") == "30/1", "video is 30/1 (%s)" % video.get("r_frame_rate"))
    check(audio.get("codec_name") == "aac", "audio is aac")
    check(audio.get("sample_rate") == "48000", "audio is 48000 Hz")
    check(audio.get("channels") == 2, "audio has 2 channels")

    packets = video_packets(first)
    check(len(packets) > 0 and "K" in packets[0]["flags"], "the first video packet is a key frame")
    check(abs(len(packets) - 300) <= 2, "60 fps rendering gives 300±2 packets (%d)" % len(packets))
    bits = 8 * sum(int(p["size"]) for p in packets)
    rate = bits / SECONDS / 1e6
    check(4.0 <= rate <= 4.5, "4 Mb/s CBR gives 4.0-4.5 Mb/s (%.3f)" % rate)

    second = video_packets(fast + "/out-1.flv")
    same = [(p["pts"], p["size"], p["data_hash"]) for p in packets] == \
           [(p["pts"], p["size"], p["data_hash"]) for p in second]
    check(same, "two outputs of one encoder carry identical video")

    # Rendering slower than the encoder: the last frame is encoded again.
    run(slow, "--render-fps=10", "--outputs=1")
    count = len(video_packets(slow + "/out-0.flv"))
    check(abs(count - 300) <= 2, "10 fps rendering gives 300±2 packets (%d)" % count)

    # Two synchronised encoders place their key frames at the same times.
    run(synced, "--sync")
    large, small = key_times(synced + "/sync-720.flv"), key_times(synced + "/sync-360.flv")
    check(len(large) >= 5, "synchronised key frames every 2 s (%s)" % large)
    check(large == small, "synchronised encoders put key frames at the same times (%s / %s)"
          % (large, small))
    check(streams(synced + "/sync-360.flv")["video"].get("width") == 640, "second rendition 640 wide")

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
