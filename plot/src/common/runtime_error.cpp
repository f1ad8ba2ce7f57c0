/*
 * Turns error codes into user-facing text. Each code maps to a translated description, and a
 * RuntimeError keeps that description together with an optional detail. message and dialogText put
 * the error number before it. The reporter is stored in the shared runtime state.
 */
#include "plot/runtime_error.h"

#include "plot/text.h"
#include "runtime.h"

namespace plot {

std::string ErrorDescription(ErrorCode code)
{
    switch (code) {
    case ErrorCode::InvalidCall: return Tr("Unzulässiger Prozeduraufruf oder ungültiges Argument");
    case ErrorCode::Overflow: return Tr("Überlauf");
    case ErrorCode::OutOfMemory: return Tr("Nicht genügend Speicher");
    case ErrorCode::SubscriptOutOfRange: return Tr("Index außerhalb des gültigen Bereichs");
    case ErrorCode::DivisionByZero: return Tr("Division durch Null");
    case ErrorCode::Internal: return Tr("Interner Fehler");
    case ErrorCode::InvalidPropertyValue: return Tr("Unzulässiger Eigenschaftswert");
    case ErrorCode::PrinterError: return Tr("Druckerfehler");
    case ErrorCode::NoPrinter: return Tr("Kein Drucker verfügbar");
    }
    // Reached for any value outside the listed codes.
    return Tr("Anwendungs- oder objektdefinierter Fehler");
}

RuntimeError::RuntimeError(ErrorCode code, std::string detail)
    : std::runtime_error(ErrorDescription(code))
    , code_(code)
    , description_(detail.empty() ? ErrorDescription(code) : ErrorDescription(code) + ": " + detail)
{
}

std::string RuntimeError::message() const
{
    return Fill(Tr("Laufzeitfehler '%1':"), { std::to_string(number()) }) + " " + description_;
}

std::string RuntimeError::dialogText() const
{
    return Fill(Tr("Laufzeitfehler '%1':"), { std::to_string(number()) }) + "\n\n" + description_;
}

void Raise(ErrorCode code)
{
    throw RuntimeError(code);
}

void Raise(ErrorCode code, std::string detail)
{
    throw RuntimeError(code, std::move(detail));
}

void SetErrorReporter(ErrorReporter reporter)
{
    detail::runtime().reporter = std::move(reporter);
}

} // namespace plot
