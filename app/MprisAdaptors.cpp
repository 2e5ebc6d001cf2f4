#include "app/MprisAdaptors.h"

#include "app/MprisService.h"
#include "screens/MessageBox.h"

namespace lumaqi {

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

void TMprisPlayerAdaptor::PlayPause() { service_.PlayPause(); }

void TMprisPlayerAdaptor::Play() { service_.Play(); }

void TMprisPlayerAdaptor::Pause() { service_.Pause(); }

void TMprisPlayerAdaptor::Stop() { service_.Stop(); }

void TMprisPlayerAdaptor::Next() { service_.Next(); }

void TMprisPlayerAdaptor::Previous() { service_.Previous(); }

}  // namespace lumaqi
