/*
 * Exposes the player on the bus as the two MPRIS interfaces and passes every property read and
 * method call straight to the shared TMprisService. Property reads and Raise answer at once. The
 * player's actions are queued with a zero-delay timer, so the call's reply leaves before the
 * action runs.
 */
#include "app/MprisAdaptors.h"

#include <QTimer>

#include "app/MprisService.h"
#include "screens/MessageBox.h"

namespace lumaqi {

namespace {

// Runs the service's action once the reply to the call is on its way.
void AfterTheReply(TMprisService& service, void (TMprisService::*action)()) {
  // The service is the timer's context, so a queued action is dropped if the service is gone
  // before the event loop reaches it.
  QTimer::singleShot(0, &service, [&service, action] { (service.*action)(); });
}

}  // namespace

// The service becomes the adaptor's parent, which owns it and lets registration with
// ExportAdaptors find it.
TMprisRootAdaptor::TMprisRootAdaptor(TMprisService& service) : QDBusAbstractAdaptor(&service), service_(service) {}

QString TMprisRootAdaptor::Identity() const { return ApplicationTitle; }

QString TMprisRootAdaptor::DesktopEntry() const { return "org.velmoran.Lumaqi"; }

void TMprisRootAdaptor::Raise() { service_.Raise(); }

void TMprisRootAdaptor::Quit() { service_.Quit(); }

TMprisPlayerAdaptor::TMprisPlayerAdaptor(TMprisService& service)
    : QDBusAbstractAdaptor(&service), service_(service) {}

QString TMprisPlayerAdaptor::PlaybackStatus() const { return service_.PlaybackStatus(); }

QVariantMap TMprisPlayerAdaptor::Metadata() const { return service_.Metadata(); }

qlonglong TMprisPlayerAdaptor::Position() const { return service_.Position(); }

bool TMprisPlayerAdaptor::CanPlay() const { return service_.CanPlay(); }

void TMprisPlayerAdaptor::PlayPause() { AfterTheReply(service_, &TMprisService::PlayPause); }

void TMprisPlayerAdaptor::Play() { AfterTheReply(service_, &TMprisService::Play); }

void TMprisPlayerAdaptor::Pause() { AfterTheReply(service_, &TMprisService::Pause); }

void TMprisPlayerAdaptor::Stop() { AfterTheReply(service_, &TMprisService::Stop); }

void TMprisPlayerAdaptor::Next() { AfterTheReply(service_, &TMprisService::Next); }

void TMprisPlayerAdaptor::Previous() { AfterTheReply(service_, &TMprisService::Previous); }

}  // namespace lumaqi
