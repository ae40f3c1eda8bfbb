#pragma once

// Settings images made in memory, for the suites that link the documents' image libraries (a
// header alone, so the other suites never need them).
#include <png.h>
#include <webp/encode.h>
#include <webp/types.h>

#include <cstdint>
#include <string>

#include "core/common/base64.hpp"

namespace velorin::tests {

// 24 × 12 pixels, made by rendering one of these documents to JPEG.
inline constexpr const char* kJpeg =
    "data:image/jpeg;base64,/9j/4AAQSkZJRgABAQEAAgABAAD/"
    "2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/"
    "2wBDAQkJCQwLDBgNDRgyIRwhMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjL/"
    "wAARCAAMABgDASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/"
    "8QAtRAAAgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q"
    "0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1"
    "NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/"
    "8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5O"
    "kNERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0"
    "tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwDt7/wj4ludTvJ4dZ1SGKW4kdEivGCqpYlQB5gwMY4wMfhVf/hC/"
    "FP/AEH9a/8AA1v/AI7XqFFae1kRyI8+tdB8Y28sO3V7mQRMpC3LBlbHZzuJI9T15or0Gis1yrZJFu73Z//Z";

// A deep blue PNG; every second pixel transparent when asked.
inline std::string dataUrlPng(int largeur, int hauteur, bool transparent) {
  std::string rvba;
  for (int p = 0; p < largeur * hauteur; ++p)
    rvba += std::string{'\x1d', '\x3f', '\x91', transparent && p % 2 ? '\0' : '\xff'};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(largeur);
  image.height = static_cast<png_uint_32>(hauteur);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t taille = 0;
  png_image_write_to_memory(&image, nullptr, &taille, 0, rvba.data(), 0, nullptr);
  std::string octets(taille, '\0');
  png_image_write_to_memory(&image, octets.data(), &taille, 0, rvba.data(), 0, nullptr);
  return "data:image/png;base64," + encoderBase64(octets);
}

// A gold WebP, lossless, one pixel in three nearly transparent.
inline std::string dataUrlWebp(int largeur, int hauteur) {
  std::string rvba;
  for (int p = 0; p < largeur * hauteur; ++p)
    rvba += std::string{'\xe8', '\xa8', '\x08', p % 3 ? '\xff' : '\x40'};
  std::uint8_t* sortie = nullptr;
  const std::size_t taille = WebPEncodeLosslessRGBA(reinterpret_cast<const std::uint8_t*>(rvba.data()),
                                                    largeur, hauteur, largeur * 4, &sortie);
  const std::string octets(reinterpret_cast<const char*>(sortie), taille);
  WebPFree(sortie);
  return "data:image/webp;base64," + encoderBase64(octets);
}

// The data URL with its bytes cut to `garder` of them.
inline std::string tronquee(const std::string& dataUrl, double garder) {
  const std::size_t virgule = dataUrl.find(',');
  const std::string octets = decoderBase64(std::string_view(dataUrl).substr(virgule + 1)).valeur();
  return dataUrl.substr(0, virgule + 1) +
         encoderBase64(
             octets.substr(0, static_cast<std::size_t>(static_cast<double>(octets.size()) * garder)));
}

}  // namespace velorin::tests
