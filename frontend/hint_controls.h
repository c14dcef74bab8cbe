// The hint dialog's controls, in the order they are made and with the names they are known by,
// for an edition whose dialog makes its controls with AddPanel(box), AddLabel(parent, box, text)
// and AddButton(box, text, handler), as the Windows and the web edition's do.
#pragma once

#include "dialog_layout.h"
#include "texts.h"

namespace porune::dialog_layout {

// Two raised panels, one for each tile of the pair: "across" and its column number, "down" and
// its row number, with the OK button between them, whose click runs `onOk`.
template <class Dialog, class Handler>
void AddHintControls(Dialog& d, Handler onOk) {
  d.Panel1 = d.AddPanel(kPanel1);
  d.Label1 = d.AddLabel(d.Panel1, kAcrossLabel, texts::kAcross);
  d.X1 = d.AddLabel(d.Panel1, kX1, "");
  d.Label3 = d.AddLabel(d.Panel1, kDownLabel, texts::kDown);
  d.Y1 = d.AddLabel(d.Panel1, kY1, "");

  d.Button1 = d.AddButton(kHintButton, texts::kOk, onOk);

  d.Panel2 = d.AddPanel(kPanel2);
  d.Label2 = d.AddLabel(d.Panel2, kAcrossLabel, texts::kAcross);
  d.X2 = d.AddLabel(d.Panel2, kX2, "");
  d.Label4 = d.AddLabel(d.Panel2, kDownLabel, texts::kDown);
  d.Y2 = d.AddLabel(d.Panel2, kY2, "");
}

}  // namespace porune::dialog_layout
