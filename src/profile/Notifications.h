// The names of the notifications that tell open screens about profile
// changes made elsewhere. Observers register when their screen is entered
// and unregister when it leaves.
#pragma once

// "coinUpdate": a coin purchase was credited.
extern const char* const message;
// "coinSucess": a prop was bought in the prop shop.
extern const char* const message_pur;
// "bloodSucess": lives were bought in the lives shop.
extern const char* const message_pur_blood;
// "noMovesLayerClose": the prop shop opened from the out-of-moves dialog closed.
extern const char* const message_close;
