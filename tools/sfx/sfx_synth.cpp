// Writes the game's sound clips as 16-bit mono WAV files from the recipes in clips.json.
// Usage: mb_sfx <clips.json> <output folder>. Every clip is deterministic (noise is seeded from the
// clip's name), so a rebuild writes the same bytes; a file whose bytes would not change is left alone.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Samples per second, used both for rendering and in the WAV header: a part of 0.2 s takes 4410
// samples.
constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

// A 64-bit xorshift generator. A state of 0 would yield 0 for ever, so a zero seed is replaced by
// a fixed non-zero one.
struct Noise {
  uint64_t s;
  explicit Noise(uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  double Next() {  // uniform in [-1, 1)
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    // The shift leaves 53 bits, which a double holds exactly; dividing by 2^52 gives [0, 2), and
    // subtracting 1 centres it.
    return static_cast<double>(s >> 11) / static_cast<double>(1ull << 52) - 1.0;
  }
};

// Works in the manner of FNV-1a: XOR a byte, then multiply, wrapping at 64 bits. Any change here
// changes the noise, and so the bytes, of the clips that use it.
uint64_t HashName(const std::string& name, uint64_t salt) {
  uint64_t h = 1469598103934665603ull ^ salt;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

// One voice: an oscillator gliding from f0 to f1, shaped by an attack and an exponential release,
// through a one-pole low-pass (and optional high-pass).
struct Part {
  std::string wave = "sine";
  // Times are in seconds and frequencies in Hz. The -1 in f1, release and lowpass1 means "not
  // set"; From replaces it with f0, dur and lowpass.
  double f0 = 440, f1 = -1, start = 0, dur = 0.2, attack = 0.005, release = -1, gain = 0.5;
  double lowpass = 0, lowpass1 = -1, highpass = 0, vibratoRate = 0, vibratoDepth = 0;

  // The order of reads matters: f1, release and lowpass1 fall back on values read just before
  // them. A recipe with only f0 = 220 gets f1 = 220 and so no glide. A value of the wrong JSON
  // type throws, which main counts as a failure of that clip.
  static Part From(const Json& j) {
    Part p;
    p.wave = j.value("wave", p.wave);
    p.f0 = j.value("f0", p.f0);
    p.f1 = j.value("f1", p.f0);
    p.start = j.value("start", p.start);
    p.dur = j.value("dur", p.dur);
    p.attack = j.value("attack", p.attack);
    p.release = j.value("release", p.dur);
    p.gain = j.value("gain", p.gain);
    p.lowpass = j.value("lowpass", p.lowpass);
    p.lowpass1 = j.value("lowpass1", p.lowpass);
    p.highpass = j.value("highpass", p.highpass);
    // Rate in Hz, then depth as a fraction of the pitch: a depth of 0.01 sways it by 1 percent
    // either way. Anything but a pair is ignored.
    if (auto v = j.find("vibrato"); v != j.end() && v->is_array() && v->size() == 2) {
      p.vibratoRate = (*v)[0].get<double>();
      p.vibratoDepth = (*v)[1].get<double>();
    }
    return p;
  }
};

// The share of the gap to the input that the filter closes per sample: about 0.25 at 1000 Hz, and
// 1.0 (no filtering) at 0 or below. The cap at 0.45 of the rate keeps the cutoff under half the
// sample rate.
double LowpassCoef(double cutoff) {
  if (cutoff <= 0) return 1.0;
  return 1.0 - std::exp(-kTau * std::min(cutoff, kRate * 0.45) / kRate);
}

// Adds the part to what `out` already holds and lengthens it when needed, so parts may overlap.
// Noise is drawn from one running stream: adding or moving a noise or pluck part changes the noise
// of those rendered after it.
void Render(const Part& p, std::vector<double>& out, Noise& noise) {
  const size_t first = static_cast<size_t>(std::max(0.0, p.start) * kRate);
  const size_t count = static_cast<size_t>(std::max(0.0, p.dur) * kRate);
  if (out.size() < first + count) out.resize(first + count, 0.0);
  // The glide is even in pitch, not in Hz: from 440 to 880 it passes about 622 halfway. A
  // frequency of 0 or less turns it off, as it has no logarithm.
  const double glide = p.f1 > 0 && p.f0 > 0 ? std::log(p.f1 / p.f0) : 0.0;
  const double releaseTau = std::max(1e-3, p.release) / 4.0;  // about -35 dB at the end of the release
  // A plucked string: a delay line fed with noise and smoothed each pass.
  std::vector<double> string;
  size_t pluckPos = 0;
  if (p.wave == "pluck") {
    // The line's length sets the pitch: 441 Hz gives 50 samples. It is fixed here from f0, so
    // glide and vibrato do not reach a plucked string. The floor of 20 Hz bounds the length, and
    // two samples are the least the averaging can work on.
    string.resize(std::max<size_t>(2, static_cast<size_t>(kRate / std::max(20.0, p.f0))));
    for (auto& s : string) s = noise.Next();
  }
  double phase = 0, lp = 0, hpIn = 0, hpOut = 0;
  const double hpCoef = p.highpass > 0 ? std::exp(-kTau * p.highpass / kRate) : 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = p.dur > 0 ? t / p.dur : 1.0;
    double f = p.f0 * std::exp(glide * u);
    if (p.vibratoRate > 0) f *= 1.0 + p.vibratoDepth * std::sin(kTau * p.vibratoRate * t);
    // The phase is summed sample by sample rather than computed from t, so a changing pitch causes
    // no jump in the wave. It is kept in [0, 1), the range the shapes below expect.
    phase += f / kRate;
    phase -= std::floor(phase);
    // A wave name not listed below leaves s at 0: the part is silent but still takes up its
    // length.
    double s = 0;
    if (p.wave == "sine") s = std::sin(kTau * phase);
    else if (p.wave == "triangle") s = 4.0 * std::fabs(phase - 0.5) - 1.0;
    else if (p.wave == "square") s = phase < 0.5 ? 0.7 : -0.7;
    else if (p.wave == "saw") s = 2.0 * phase - 1.0;
    else if (p.wave == "noise") s = noise.Next();
    else if (p.wave == "pluck") {
      const size_t next = (pluckPos + 1) % string.size();
      s = string[pluckPos];
      // Averaging with the next sample dulls the string on every pass, and the factor 0.996 makes
      // it die away.
      string[pluckPos] = 0.5 * (string[pluckPos] + string[next]) * 0.996;
      pluckPos = next;
    }
    // The cutoff moves by equal ratios: from 4000 to 1000 Hz it is 2000 halfway through the part.
    const double cutoff = p.lowpass > 0 ? p.lowpass * std::pow(p.lowpass1 / p.lowpass, u) : 0.0;
    if (cutoff > 0) {
      lp += LowpassCoef(cutoff) * (s - lp);
      s = lp;
    }
    if (hpCoef > 0) {
      hpOut = hpCoef * (hpOut + s - hpIn);
      hpIn = s;
      s = hpOut;
    }
    // Rises in a straight line to 1 during the attack, then decays at once. The release is counted
    // from the end of the attack, not from the end of the part: a release of 0.2 gives a time
    // constant of 0.05 s.
    double env = t < p.attack ? t / std::max(p.attack, 1e-6) : std::exp(-(t - p.attack) / releaseTau);
    // A short fade at the very end keeps the cut silent.
    const double tail = static_cast<double>(count - i) / (0.004 * kRate);
    // The fade covers the last 4 ms, about 88 samples; before that tail is above 1 and the minimum
    // leaves the envelope alone.
    env *= std::min(1.0, tail);
    out[first + i] += p.gain * env * s;
  }
}

// "C4", "F#3", "Bb2" → Hz; 0 for anything else.
double NoteHz(const std::string& token) {
  static const std::map<char, int> kSemis{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (token.size() < 2) return 0;
  auto it = kSemis.find(token[0]);
  if (it == kSemis.end()) return 0;
  int semi = it->second;
  size_t pos = 1;
  if (token[pos] == '#') semi += 1, ++pos;
  else if (token[pos] == 'b') semi -= 1, ++pos;
  // The length is tested first, since "F#" leaves pos just past the end.
  if (pos >= token.size() || !std::isdigit(static_cast<unsigned char>(token[pos]))) return 0;
  const int octave = token[pos] - '0';
  // MIDI numbering, where A4 is 69 and sounds at 440 Hz. "Bb2" gives 12 * 3 + 10 = 46, about 116.5
  // Hz.
  const int midi = 12 * (octave + 1) + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A track plays its part once per token: a note name sets the pitch, "x" plays at the part's own
// pitch, "-" holds the previous note a step longer, "." rests.
void RenderTrack(const Json& track, double stepSeconds, int repeat, std::vector<double>& out, Noise& noise) {
  Part base = Part::From(track);
  std::vector<std::string> tokens;
  std::istringstream in(track.value("notes", std::string()));
  for (std::string tok; in >> tok;) tokens.push_back(tok);
  // The part's glide is kept as a ratio, so each note bends by the same interval: a base from 440
  // to 220 makes a note of 262 Hz fall to 131.
  const double ratio = base.f1 > 0 && base.f0 > 0 ? base.f1 / base.f0 : 1.0;
  for (int r = 0; r < repeat; ++r) {
    for (size_t i = 0; i < tokens.size(); ++i) {
      const std::string& tok = tokens[i];
      if (tok == "." || tok == "-") continue;
      // "C4 - -" holds for 3 steps. Holds are counted inside one pass of the tokens, so a "-" at
      // the very start is silent even on a repeat.
      size_t hold = 1;
      while (i + hold < tokens.size() && tokens[i + hold] == "-") ++hold;
      Part p = base;
      // The start follows from the token's index, so rests and skipped notes never shift later
      // ones. With 8 tokens of 0.25 s, token 2 of the second pass starts at step 10, 2.5 s in.
      p.start = (static_cast<double>(r * tokens.size() + i)) * stepSeconds + base.start;
      // A base longer than the hold rings on over the next notes. Only dur is stretched; the
      // release stays the track's own, so a held note still fades at the same speed.
      p.dur = std::max(base.dur, stepSeconds * static_cast<double>(hold));
      if (tok != "x") {
        const double hz = NoteHz(tok);
        if (hz <= 0) {
          std::cerr << "mb_sfx: unknown note '" << tok << "'\n";
          continue;
        }
        p.f0 = hz;
        p.f1 = hz * ratio;
      }
      Render(p, out, noise);
    }
  }
}

// Scales the whole clip so that its loudest sample lands on `peak`; part gains therefore only
// balance parts against each other. With a top of 2.0 and a peak of 0.7 the scale is 0.35. The
// tiny starting value avoids a division by zero on a silent mix.
std::vector<int16_t> ToPcm(const std::vector<double>& mix, double peak) {
  double top = 1e-9;
  for (double s : mix) top = std::max(top, std::fabs(s));
  const double scale = peak / top;
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -1.0, 1.0) * 32767.0));
  return pcm;
}

// Lowest byte first whatever the machine's own order, as WAV requires: 22050 in 4 bytes is 22 56
// 00 00 in hex.
void PutLe(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string Wav(const std::vector<int16_t>& pcm) {
  std::string b;
  const auto data = static_cast<uint32_t>(pcm.size() * 2);
  b += "RIFF";
  // The size counts what follows this field: 36 more header bytes and the samples.
  PutLe(b, 36 + data, 4);
  b += "WAVEfmt ";
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);  // PCM
  PutLe(b, 1, 2);  // mono
  PutLe(b, kRate, 4);
  // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
  // together with the sample format.
  PutLe(b, kRate * 2, 4);
  PutLe(b, 2, 2);
  PutLe(b, 16, 2);
  b += "data";
  PutLe(b, data, 4);
  for (int16_t s : pcm) PutLe(b, static_cast<uint16_t>(s), 2);
  return b;
}

// An unchanged file counts as success and keeps its modification time, so build steps that depend
// on it need not run again.
bool WriteIfChanged(const fs::path& file, const std::string& bytes) {
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  // Several build folders may write the same clips at once: each writes its own temporary file.
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mb_sfx <clips.json> <output folder>\n";
    return 2;
  }
  Json recipes;
  try {
    std::ifstream in(argv[1]);
    recipes = Json::parse(in);
  } catch (const std::exception& e) {
    std::cerr << "mb_sfx: " << argv[1] << ": " << e.what() << '\n';
    return 1;
  }
  const fs::path outDir = argv[2];
  std::error_code ec;
  fs::create_directories(outDir, ec);
  int failures = 0;
  for (auto& [name, recipe] : recipes.at("clips").items()) {
    // Seeded per clip, so adding or removing one clip leaves the bytes of the others as they were.
    Noise noise(HashName(name, 7));
    std::vector<double> mix;
    try {
      // "like" borrows another clip's parts, played "pitch" times higher, with noise of its own.
      const Json* source = &recipe;
      // Only "parts" is borrowed, one level deep; pitch, peak and music are read from the clip
      // itself. An unknown name makes at() throw, which fails this clip alone.
      if (auto like = recipe.find("like"); like != recipe.end()) source = &recipes.at("clips").at(like->get<std::string>());
      const double pitch = recipe.value("pitch", 1.0);
      for (const Json& part : source->value("parts", Json::array())) {
        Part p = Part::From(part);
        // Pitch 4 turns 440 Hz into 1760 and halves the length, since time shrinks by the square
        // root only. Start, attack, vibrato and high-pass stay as written.
        p.f0 *= pitch;
        p.f1 *= pitch;
        p.lowpass *= pitch;
        p.lowpass1 *= pitch;
        p.dur /= std::sqrt(pitch);
        p.release /= std::sqrt(pitch);
        Render(p, mix, noise);
      }
      if (auto music = recipe.find("music"); music != recipe.end()) {
        // Seconds per token: 100 beats a minute with 2 steps each give 0.3 s.
        const double step = 60.0 / music->value("bpm", 100.0) / music->value("stepsPerBeat", 2.0);
        const int repeat = music->value("repeat", 1);
        for (const Json& track : music->value("tracks", Json::array())) RenderTrack(track, step, repeat, mix, noise);
        // A loop ends exactly on its bar line: the tails of the last notes are cut.
        size_t steps = 0;
        // The first track alone sets the length of the loop; a shorter mix is padded with silence.
        // Without tracks at(0) throws and the clip fails.
        std::istringstream in(music->value("tracks", Json::array()).at(0).value("notes", std::string()));
        for (std::string tok; in >> tok;) ++steps;
        mix.resize(static_cast<size_t>(std::lround(step * static_cast<double>(steps * repeat) * kRate)), 0.0);
      }
    } catch (const std::exception& e) {
      std::cerr << "mb_sfx: " << name << ": " << e.what() << '\n';
      ++failures;
      continue;
    }
    if (mix.empty()) {
      std::cerr << "mb_sfx: " << name << ": no sound\n";
      ++failures;
      continue;
    }
    const double peak = recipe.value("peak", 0.7);
    // A failed clip does not stop the rest; it only turns the exit code into 1.
    if (!WriteIfChanged(outDir / (name + ".wav"), Wav(ToPcm(mix, peak)))) {
      std::cerr << "mb_sfx: cannot write " << (outDir / (name + ".wav")) << '\n';
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
