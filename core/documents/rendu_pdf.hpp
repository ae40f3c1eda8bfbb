#pragma once

#include <optional>
#include <string>

#include "core/documents/description_pages.hpp"
#include "core/documents/images.hpp"
#include "core/documents/polices.hpp"

namespace velorin::documents {

struct ImagesDocument {
  std::optional<Image> logo, signature, cachet;
  const std::optional<Image>& de(RoleImage role) const {
    return role == RoleImage::logo ? logo : role == RoleImage::signature ? signature : cachet;
  }
};

// The PDF bytes of laid-out pages: text shaped with kerning in subset Roboto faces that carry a
// ToUnicode map, images as XObjects with their soft masks, every stream deflated.
std::string rendrePdf(const DescriptionPages& description, const Polices& polices,
                      const ImagesDocument& images);

}  // namespace velorin::documents
