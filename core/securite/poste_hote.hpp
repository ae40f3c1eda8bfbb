#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "core/common/horloge.hpp"
#include "core/common/resultat.hpp"
#include "core/securite/equipe.hpp"
#include "core/securite/invitations.hpp"
#include "core/securite/session_hote.hpp"
#include "core/store/magasin.hpp"

namespace velorin::securite {

// The host device's data as the process holds it: the store, opened once at start, and who is
// unlocked on it. Nothing here outlives the process, so a new start finds the device locked.
class PosteHote {
 public:
  static Resultat<std::unique_ptr<PosteHote>> ouvrir(const std::filesystem::path& dossierDonnees,
                                                     std::shared_ptr<const Horloge> horloge);

  Magasin& magasin() { return *magasin_; }
  SessionHote& session() { return session_; }
  Equipe& equipe() { return equipe_; }
  Invitations& invitations() { return invitations_; }

  // Training mode: records saved while it is on are held apart from the real data. Off at each
  // start and never stored, so a restart always comes back to the real data.
  bool formation() const { return formation_.load(); }
  void changerFormation(bool actif) { formation_.store(actif); }

 private:
  PosteHote(std::unique_ptr<Magasin> magasin, std::shared_ptr<const Horloge> horloge)
      : horloge_(std::move(horloge)),
        magasin_(std::move(magasin)),
        session_(*magasin_, *horloge_),
        equipe_(*magasin_, session_, *horloge_),
        invitations_(*magasin_, *horloge_) {}

  std::shared_ptr<const Horloge> horloge_;
  std::unique_ptr<Magasin> magasin_;
  SessionHote session_;
  Equipe equipe_;
  Invitations invitations_;
  std::atomic<bool> formation_{false};
};

}  // namespace velorin::securite
