#pragma once

class QWidget;
class TQXDataSource;

// The document-form state machine: on every state change of a data source's
// data set it enables the tool buttons for browse or edit state, applies the
// operator's rights, and switches the form's controls between read-only and
// editable with their colours, as each control's Tag says.
class TStateReaction
{
public:
    static void Run(TQXDataSource& source, QWidget* form);
};
